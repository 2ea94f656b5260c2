// The browser build in a real browser: Debian's chromium, headless, on a
// loopback server of ours (web/serve.mjs), driven through the DevTools
// protocol (chromium.mjs).
//
//   node web/test/browser-test.mjs [--dist build-web/dist] [--build build]
//
// The shipped page: it loads and reaches the title menu, whose canvas holds
// exactly the desktop's headless title frame (tarvellion-reference-frames);
// sound waits for the first key, with our line over the title until then;
// S starts a level. The test's data variant (variant.mjs, never the shipped
// page): arrows move the frog, it reaches the goal, the game ends, a typed
// name is stored in IndexedDB, and after a reload the high-score screen
// shows exactly the desktop's picture of that table.
//
// Figures, printed at the end: bytes transferred for the page with its data,
// navigation to the first title frame, and the game's work per frame while
// a level plays (median and 95th percentile).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { createServer } from '../serve.mjs';
import { Browser, sleep } from './chromium.mjs';
import { makeVariant } from './variant.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const WIDTH = 800;
const HEIGHT = 600;
const PLAY_SAMPLE_MS = 10000;

const options = { dist: path.join(ROOT, 'build-web/dist'), build: path.join(ROOT, 'build') };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];

const checks = [];
const figures = [];
function check(ok, what, detail = '') {
  checks.push({ ok, what });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) throw new Error(what + (detail ? ': ' + detail : ''));
}

// --- pictures ----------------------------------------------------------------

function readNetpbm(file) {
  const bytes = fs.readFileSync(file);
  const header = bytes.toString('latin1', 0, 32).match(/^(P[56])\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error(`${file}: not a binary PPM/PGM`);
  return { width: Number(header[2]), height: Number(header[3]), channels: header[1] === 'P6' ? 3 : 1,
           pixels: bytes.subarray(header[0].length) };
}

function reference(dir, name) {
  return { frame: readNetpbm(path.join(dir, `${name}.ppm`)), mask: readNetpbm(path.join(dir, `${name}-mask.pgm`)) };
}

// The canvas as RGB bytes, straight from the 2D context SDL draws into: the
// whole of it, or its first `rows` rows.
async function canvasPixels(page, rows = HEIGHT) {
  const base64 = await page.evaluate(`(() => {
    const rgba = document.getElementById('canvas').getContext('2d').getImageData(0, 0, ${WIDTH}, ${rows}).data;
    const rgb = new Uint8Array(${WIDTH * rows * 3});
    for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) { rgb[j] = rgba[i]; rgb[j + 1] = rgba[i + 1]; rgb[j + 2] = rgba[i + 2]; }
    let text = '';
    for (let i = 0; i < rgb.length; i += 0x8000) text += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
    return btoa(text);
  })()`);
  return Buffer.from(base64, 'base64');
}

// Pixels of `rgb` that differ from the reference where its mask says the
// desktop picture stands still; `rows` limits the comparison.
function mismatches(rgb, { frame, mask }, rows = [0, HEIGHT]) {
  let steady = 0;
  let differing = 0;
  for (let y = rows[0]; y < rows[1]; y++) {
    for (let x = 0; x < WIDTH; x++) {
      const at = y * WIDTH + x;
      if (mask.pixels[at] !== 255) continue;
      steady++;
      if (rgb[at * 3] !== frame.pixels[at * 3] || rgb[at * 3 + 1] !== frame.pixels[at * 3 + 1] ||
          rgb[at * 3 + 2] !== frame.pixels[at * 3 + 2]) differing++;
    }
  }
  return { steady, differing };
}

// The box around every pixel that differs between two canvases, below `top`.
function changedBox(a, b, top) {
  const box = { left: WIDTH, right: -1, top: HEIGHT, bottom: -1, count: 0 };
  for (let y = top; y < HEIGHT; y++) {
    for (let x = 0; x < WIDTH; x++) {
      const at = (y * WIDTH + x) * 3;
      if (a[at] === b[at] && a[at + 1] === b[at + 1] && a[at + 2] === b[at + 2]) continue;
      box.count++;
      box.left = Math.min(box.left, x);
      box.right = Math.max(box.right, x);
      box.top = Math.min(box.top, y);
      box.bottom = Math.max(box.bottom, y);
    }
  }
  return box;
}

function savePng(file, rgb) {
  const ppm = file.replace(/\.png$/, '.ppm');
  fs.writeFileSync(ppm, Buffer.concat([Buffer.from(`P6\n${WIDTH} ${HEIGHT}\n255\n`), rgb]));
  return ppm;
}

// --- the page ------------------------------------------------------------------

async function serve(dir) {
  const server = createServer(dir);
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

async function openTitle(page, url) {
  await page.navigate(url);
  await page.waitFor('window.Module && Module.titleShownAt', 60000, 'the title menu');
  // The title fades in; 3 s on it stands still.
  await sleep(3000);
}

// The picture's place in the page (CSS pixels), and the room it has.
function screenBox(page) {
  return page.evaluate(`(() => {
    const screen = document.getElementById('screen').getBoundingClientRect();
    const stage = document.getElementById('stage').getBoundingClientRect();
    return { width: screen.width, height: screen.height, stageWidth: stage.width, stageHeight: stage.height,
             sharp: document.getElementById('screen').classList.contains('sharp') };
  })()`);
}

async function audioState(page) {
  return page.evaluate('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

async function shippedPage(browser, refs, work) {
  const { server, url } = await serve(options.dist);
  try {
    const page = await browser.newPage();
    await openTitle(page, url);
    const titleMs = await page.evaluate('Module.titleShownAt');
    const transferred = await page.evaluate(`performance.getEntriesByType('navigation')
      .concat(performance.getEntriesByType('resource')).reduce((sum, entry) => sum + entry.transferSize, 0)`);
    const plain = await page.evaluate(`performance.getEntriesByType('navigation')
      .concat(performance.getEntriesByType('resource')).reduce((sum, entry) => sum + entry.decodedBodySize, 0)`);
    figures.push(`transferred: ${(transferred / 1e6).toFixed(2)} MB compressed (${(plain / 1e6).toFixed(2)} MB unpacked)`);
    figures.push(`navigation to the first title frame: ${Math.round(titleMs)} ms`);
    check(transferred > 0 && transferred <= 25e6, 'the page and its data transfer at most 25 MB', `${transferred} bytes`);

    const title = await canvasPixels(page);
    const titleDiff = mismatches(title, refs.title);
    if (titleDiff.differing) savePng(path.join(work, 'title-browser.png'), title);
    check(titleDiff.steady > WIDTH * HEIGHT / 2 && titleDiff.differing === 0,
          'the title on the canvas is the desktop\'s headless title frame',
          `${titleDiff.differing} of ${titleDiff.steady} steady pixels differ`);
    check(await audioState(page) === 'suspended', 'sound waits for the player', await audioState(page));
    check(await page.evaluate('!document.getElementById("start-line").hidden'),
          'the "click or press a key to start" line is over the title');
    const footer = await page.evaluate('document.querySelector("footer").textContent');
    const version = fs.readFileSync(path.join(path.dirname(options.dist), 'game/version.txt'), 'utf8').trim();
    check(footer.startsWith(`Tarvellion ${version}`), 'the footer shows the version', footer.slice(0, 40));

    await page.press('s');
    await sleep(1500);
    check(await audioState(page) === 'running', 'the first key starts the sound', await audioState(page));
    check(await page.evaluate('document.getElementById("start-line").hidden'), 'the start line is gone');
    const level = await canvasPixels(page);
    const changed = changedBox(title, level, 0).count;
    check(changed > WIDTH * HEIGHT / 2, 'S starts a level', `${changed} pixels changed`);

    // The level runs with its traffic; the frog stays on the start strip.
    await sleep(2000);
    const before = await page.evaluate('Module.framesShown');
    await page.evaluate('Module.frameWork.length = 0');
    await sleep(PLAY_SAMPLE_MS);
    const shown = (await page.evaluate('Module.framesShown')) - before;
    const samples = (await page.evaluate('Module.frameWork')).sort((a, b) => a - b);
    const median = percentile(samples, 0.5);
    const p95 = percentile(samples, 0.95);
    figures.push(`frame work while level 1 plays: median ${median.toFixed(2)} ms, 95th percentile ${p95.toFixed(2)} ms ` +
                 `over ${samples.length} frames (${(shown / (PLAY_SAMPLE_MS / 1000)).toFixed(1)} frames/s)`);
    check(shown > 30 * PLAY_SAMPLE_MS / 1000, 'the level keeps presenting frames', `${shown} in ${PLAY_SAMPLE_MS} ms`);
    // A new picture at every frame the browser paints, not at a beat of its own.
    const paintRate = await page.evaluate('Module.animationFrameRate()');
    const frameRate = shown / (PLAY_SAMPLE_MS / 1000);
    check(paintRate > 0 && Math.abs(frameRate - paintRate) < 0.1 * paintRate,
          'the level presents in step with the browser\'s animation frames',
          `${frameRate.toFixed(1)} frames/s at ${paintRate.toFixed(1)} Hz`);

    const fitted = await screenBox(page);
    check(Math.abs(fitted.width * 3 - fitted.height * 4) <= 3 &&
          (Math.abs(fitted.width - fitted.stageWidth) <= 1 || Math.abs(fitted.height - fitted.stageHeight) <= 1),
          'the picture fills the page at 4:3', JSON.stringify(fitted));
    await page.press('F11');
    await sleep(500);
    check(await page.evaluate('document.fullscreenElement && document.fullscreenElement.id') === 'stage',
          'F11 puts the page in full screen');
    await page.press('F11');
    await sleep(500);
    check(await page.evaluate('document.fullscreenElement === null'), 'F11 again leaves full screen');

    // Keys the browser would use itself (scrolling, going back) are the game's.
    await page.evaluate(`window.keptKeys = [];
      window.addEventListener('keydown', (event) => keptKeys.push(event.key + ':' + event.defaultPrevented))`);
    for (const key of ['ArrowDown', 'Space', 'Backspace']) await page.press(key);
    const kept = await page.evaluate('keptKeys');
    check(kept.length === 3 && kept.every((entry) => entry.endsWith(':true')), 'the game keeps the browser\'s keys',
          kept.join(' '));
    const errors = page.console.filter((line) => line.startsWith('exception:'));
    check(errors.length === 0, 'the page ran without script errors', errors.join('; '));
    await page.send('Page.close').catch(() => {});
  } finally {
    server.close();
  }
}

// The HighScore.txt the page keeps in IndexedDB, or null.
function storedTable(page) {
  return page.evaluate(`new Promise((resolve, reject) => {
    const open = indexedDB.open('/storage');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { resolve(null); return; }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/storage/tarvellion/HighScore.txt');
      get.onerror = () => reject(get.error);
      get.onsuccess = () => resolve(get.result && get.result.contents ?
        new TextDecoder('latin1').decode(get.result.contents) : null);
    };
  })`);
}

async function variantPage(browser, refs, work) {
  const variant = makeVariant({ dist: options.dist, data: path.join(options.build, 'data'),
                                pack: path.join(options.build, 'tarvellion-pack'), out: path.join(work, 'variant') });
  const { server, url } = await serve(variant);
  try {
    const page = await browser.newPage();
    await openTitle(page, url);
    await page.press('s');
    await sleep(4000);  // the level comes in

    // No traffic and no insects: a hop to the left changes the picture only
    // around the frog's start cell (10 of 20, the bottom rows), and the top
    // rows (the clock, the river of the next area) are left out.
    const still = await canvasPixels(page);
    await page.press('ArrowLeft');
    await sleep(800);
    const hopped = await canvasPixels(page);
    const box = changedBox(still, hopped, 150);
    check(box.count > 0 && box.left >= 340 && box.right <= 460 && box.right - box.left >= 40 && box.top >= 350,
          'the left arrow moves the frog one cell', JSON.stringify(box));
    await page.press('ArrowRight');
    await sleep(800);

    // Up to the lily straight above, then on into the next level's river:
    // one life, so the game ends and asks for a name.
    const headerRows = 100;
    let asked = false;
    for (let i = 0; i < 150 && !asked; i++) {
      await page.press('ArrowUp');
      await sleep(400);
      asked = mismatches(await canvasPixels(page, headerRows), refs.highscores, [0, headerRows]).differing === 0;
    }
    check(asked, 'the game ends and the high-score screen comes up');
    await sleep(1000);
    savePng(path.join(work, 'game-over.png'), await canvasPixels(page));
    const name = 'WebFrog';
    const syncs = await page.evaluate('Module.storageSyncs');
    for (const letter of name) await page.press(letter);
    await page.press('Enter');
    await page.waitFor(`Module.storageSyncs > ${syncs}`, 10000, 'the table to reach IndexedDB');
    check(await page.evaluate('Module.storageFailures') === 0, 'IndexedDB took the files');
    const table = await storedTable(page);
    const entry = table && table.match(new RegExp(`^\\*(\\d+):${name}$`, 'm'));
    check(entry && Number(entry[1]) > 100, 'the score with the typed name is stored', entry ? entry[0] : String(table));
    const tableFile = path.join(work, 'HighScore.txt');
    fs.writeFileSync(tableFile, table, 'latin1');

    // A reload reads the table back from IndexedDB; the high-score screen
    // must then be the desktop's picture of that same table.
    const expected = path.join(work, 'expected');
    fs.mkdirSync(expected, { recursive: true });
    execFileSync(path.join(options.build, 'tarvellion-reference-frames'), [expected, tableFile], { stdio: 'inherit' });
    await openTitle(page, url);
    await page.press('g');
    await sleep(3000);
    const shown = await canvasPixels(page);
    const diff = mismatches(shown, reference(expected, 'highscores'));
    if (diff.differing) savePng(path.join(work, 'highscores-browser.png'), shown);
    check(diff.steady > WIDTH * HEIGHT / 2 && diff.differing === 0,
          'after a reload the high-score screen shows the stored score',
          `${diff.differing} of ${diff.steady} steady pixels differ from the desktop's picture of the table`);

    // A URL parameter is a command-line option: --scale=sharp shows whole
    // multiples (1 x in this window), and the game remembers it when it
    // ends (Esc on the title menu), so a plain reload is still sharp.
    await openTitle(page, url + '?scale=sharp');
    const sharp = await screenBox(page);
    check(sharp.sharp && sharp.width === WIDTH && sharp.height === HEIGHT, '?scale=sharp scales sharp',
          JSON.stringify(sharp));
    await page.press('Escape');
    await page.waitFor('Module.storageSyncs > 0', 10000, 'the settings to reach IndexedDB');
    await openTitle(page, url);
    check((await screenBox(page)).sharp, 'the settings are kept across a reload');
  } finally {
    server.close();
  }
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvellion-browser-test-'));
  let browser;
  let failed = false;
  try {
    // The title, and the high-score screen of the table a first start
    // writes (the screen that asks for a name has the same header).
    execFileSync(path.join(options.build, 'tarvellion-reference-frames'), [work], { stdio: 'inherit' });
    const refs = { title: reference(work, 'title'), highscores: reference(work, 'highscores') };
    // Sound in a page may start only after a key or a click, as in a
    // player's browser.
    browser = await Browser.launch({ extraArgs: ['--autoplay-policy=document-user-activation-required'] });
    await shippedPage(browser, refs, work);
    await variantPage(browser, refs, work);
  } catch (error) {
    failed = true;
    console.log(`browser test: ${error.stack || error.message}`);
    console.log(`(pictures and pages in ${work})`);
  } finally {
    if (browser) await browser.close();
  }
  for (const line of figures) console.log('figure: ' + line);
  const passed = checks.filter((entry) => entry.ok).length;
  console.log(`browser test: ${passed} passed, ${checks.length - passed + (failed && checks.every((c) => c.ok) ? 1 : 0)} failed`);
  if (!failed) fs.rmSync(work, { recursive: true, force: true });
  process.exit(failed ? 1 : 0);
}

main();
