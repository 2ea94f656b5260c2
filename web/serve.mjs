// A small static server for the browser build (./web.sh, the browser test).
//
//   node web/serve.mjs DIR [--port N] [--host ADDRESS]    (default 127.0.0.1:8080)
//
// Serves the files of DIR, and nothing outside it. Where FILE.gz lies beside
// FILE and the browser takes gzip, that is sent instead with
// "Content-Encoding: gzip": the build compressed everything once, so nothing
// is compressed per request. Only the kinds of file a build writes are
// served; anything else is 404.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.dat': 'application/octet-stream',
  '.png': 'image/png',
};

function refuse(response, status, text) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
  response.end(text + '\n');
}

// The file under `root` that `urlPath` names, or null.
function resolveFile(root, urlPath) {
  let name;
  try {
    name = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (name.includes('\0')) return null;
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, '.' + path.posix.normalize('/' + name));
  return file.startsWith(root + path.sep) ? file : null;
}

export function createServer(directory) {
  const root = fs.realpathSync(directory);
  return http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.setHeader('Allow', 'GET, HEAD');
      refuse(response, 405, 'method not allowed');
      return;
    }
    const file = resolveFile(root, new URL(request.url, 'http://localhost').pathname);
    const type = file && TYPES[path.extname(file)];
    if (!type) {
      refuse(response, 404, 'not found');
      return;
    }
    const takesGzip = /(^|[\s,])gzip($|[\s,;])/.test(request.headers['accept-encoding'] || '');
    const candidates = takesGzip ? [file + '.gz', file] : [file];
    const send = (index) => {
      if (index >= candidates.length) {
        refuse(response, 404, 'not found');
        return;
      }
      const chosen = candidates[index];
      fs.stat(chosen, (error, stats) => {
        if (error || !stats.isFile()) {
          send(index + 1);
          return;
        }
        const headers = {
          'Content-Type': type,
          'Content-Length': stats.size,
          'Cache-Control': 'no-cache',
          'Vary': 'Accept-Encoding',
          'X-Content-Type-Options': 'nosniff',
        };
        if (chosen.endsWith('.gz')) headers['Content-Encoding'] = 'gzip';
        response.writeHead(200, headers);
        if (request.method === 'HEAD') {
          response.end();
          return;
        }
        const stream = fs.createReadStream(chosen);
        stream.on('error', () => response.destroy());
        stream.pipe(response);
      });
    };
    send(0);
  });
}

function main(argv) {
  let directory = null;
  let port = 8080;
  let host = '127.0.0.1';
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--port') port = Number(argv[++i]);
    else if (argv[i] === '--host') host = argv[++i];
    else directory = argv[i];
  }
  if (!directory || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node web/serve.mjs DIR [--port N] [--host ADDRESS]');
    process.exit(2);
  }
  const server = createServer(directory);
  server.on('error', (error) => {
    console.error(`serve: ${error.message}`);
    process.exit(1);
  });
  server.listen(port, host, () => {
    const address = server.address();
    console.log(`serving ${directory} on http://${address.address}:${address.port}/ (Ctrl+C ends)`);
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main(process.argv.slice(2));
}
