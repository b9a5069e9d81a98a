// Runs the browser build's program under node with a command line, as the desktop program runs:
//   node tools/web/node-run.js build/web/site/battle-sandbox.js --headless --battle FILE
// Paths on the command line are the host's, relative to the current folder; the exit code is the game's.
'use strict';
const path = require('path');
const program = path.resolve(process.argv[2] || '');
const site = path.dirname(program);
// This emscripten fetches its .wasm with fetch() whenever one exists, which node's cannot do from a path.
delete globalThis.fetch;
const Module = {
  arguments: process.argv.slice(3),
  thisProgram: 'battle-sandbox',
  locateFile: (file) => path.join(site, file),
  // The program sees this process's environment, as the desktop program does (HOME, XDG_DATA_HOME, ...).
  preRun: [() => Object.assign(Module.ENV, process.env)],
};
// The program's own `var Module` takes this one when it is already defined in its scope.
const code = require('fs').readFileSync(program, 'utf8');
new Function('Module', 'require', '__dirname', '__filename', code)(Module, require, site, program);
