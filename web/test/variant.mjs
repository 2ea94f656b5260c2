// The test's own data variant: the shipped page and game with a container
// packed from the same data, but a configuration made for a short game
// over: one life, one frog per level, 40 s a level, three empty roads (no
// traffic, no insects, no obstacles) and the goal lily straight above the
// start cell. Settings take the first line of a key, so the changes go on
// top of the shipped config.txt.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const OVERRIDES = [
  'numFrogLifes 1',
  'numFrogsToGoal 1',
  'levelTimeSeconds 40',
  'areaType00 1', 'areaType01 1', 'areaType02 1',
  'numInitialInsects 0', 'minNumInsects 0', 'maxNumInsects 0', 'insectSpawnChancePerCent 0',
  'GoalCellLat_00_00 10', 'GoalCellLong_00_00 19',
];
for (let area = 0; area < 3; area++) {
  for (let lane = 0; lane < 4; lane++) {
    const at = `${String(area).padStart(2, '0')}_${String(lane).padStart(2, '0')}`;
    OVERRIDES.push(`MinSpawnInterval_${at} 100000.0`, `MaxSpawnInterval_${at} 200000.0`);
  }
}
export const START_CELL = { lat: 10, long: 0 };
export const GOAL_ROW = 19;

// Writes the variant page into `out`; returns the container's size.
export function makeVariant({ dist, data, pack, out }) {
  const staged = path.join(out, 'data');
  fs.mkdirSync(staged, { recursive: true });
  for (const name of fs.readdirSync(data)) {
    if (/^(HighScore\.txt.*|tarvellion\.cfg.*|debug\.txt|\..*)$/.test(name)) continue;
    // Folders too: the message tables, credits and pictures in lang/.
    fs.cpSync(path.join(data, name), path.join(staged, name), { recursive: true });
  }
  const config = fs.readFileSync(path.join(data, 'config.txt'), 'latin1');
  fs.writeFileSync(path.join(staged, 'config.txt'),
                   '# the browser test\'s short game\n' + OVERRIDES.join('\n') + '\n' + config, 'latin1');
  fs.writeFileSync(path.join(staged, 'ArbitraryObjects_00_00.txt'), '# nothing in the way\n');

  const page = path.join(out, 'dist');
  fs.mkdirSync(page, { recursive: true });
  const container = path.join(page, 'Tarvellion.dat');
  execFileSync(pack, ['pack', staged, container], { stdio: ['ignore', 'ignore', 'inherit'] });
  const bytes = fs.statSync(container).size;
  for (const name of ['tarvellion.js', 'tarvellion.wasm']) fs.copyFileSync(path.join(dist, name), path.join(page, name));
  const html = fs.readFileSync(path.join(dist, 'index.html'), 'utf8');
  const patched = html.replace(/var DATA_BYTES = \d+;/, `var DATA_BYTES = ${bytes};`);
  if (patched === html) throw new Error('index.html has no DATA_BYTES line to patch');
  fs.writeFileSync(path.join(page, 'index.html'), patched);
  return page;
}
