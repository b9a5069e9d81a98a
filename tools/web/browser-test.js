// Plays the browser build in headless Chromium over the DevTools protocol, as a player would with the mouse:
// the main menu, the consent form, the sandbox, fighters placed by clicks, Fight, the end screen. Each step
// saves a screenshot, checked to be a drawn game frame (not a blank or an error page).
//   node --experimental-websocket tools/web/browser-test.js SITE_DIR OUT_DIR [WIDTHxHEIGHT[@RATIO]...] [--per-side N]
// RATIO is the device pixel ratio (2 for a high-DPI screen); the canvas must draw at it.
// Prints one JSON line per window size (frame times, shots); exits 1 with the reason on the first failure.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const { decodePng, pictureFaults } = require('./png-check.js');

const args = process.argv.slice(2);
const site = path.resolve(args[0] || 'build/web/site');
const out = path.resolve(args[1] || 'build/web/test');
let perSide = 10;
const sizes = [];
for (let i = 2; i < args.length; ++i) {
  if (args[i] === '--per-side') perSide = Number(args[++i]);
  else sizes.push(args[i]);
}
if (sizes.length === 0) sizes.push('1280x720');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function fail(why) {
  throw new Error(why);
}

// The site, from 127.0.0.1 only, with the types the browser needs to stream the .wasm.
function serve(dir) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function startBrowser(width, height) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'battle-chromium-'));
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--mute-audio', `--user-data-dir=${profile}`, '--remote-debugging-port=0',
    `--window-size=${width},${height}`];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');  // Chromium refuses root otherwise
  // A group of its own, so its helper processes end with it.
  const proc = spawn(chromium, [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  let stderr = '';
  proc.stderr.on('data', (d) => { stderr += d; });
  const portFile = path.join(profile, 'DevToolsActivePort');
  for (let i = 0; i < 200 && !fs.existsSync(portFile); ++i) await sleep(100);
  if (!fs.existsSync(portFile)) fail('Chromium did not start its DevTools server:\n' + stderr.slice(-2000));
  const port = fs.readFileSync(portFile, 'utf8').split('\n')[0];
  const list = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
  const page = list.find((t) => t.type === 'page');
  if (!page) fail('Chromium has no page to drive');
  return { proc, profile, wsUrl: page.webSocketDebuggerUrl };
}

class DevTools {
  constructor(url) {
    this.ws = new WebSocket(url);
    this.next = 1;
    this.waiting = new Map();
    this.console = [];
    this.ws.onmessage = (m) => {
      const msg = JSON.parse(m.data);
      if (msg.id && this.waiting.has(msg.id)) {
        const { resolve, reject } = this.waiting.get(msg.id);
        this.waiting.delete(msg.id);
        if (msg.error) reject(new Error(msg.error.message));
        else resolve(msg.result);
      } else if (msg.method === 'Runtime.consoleAPICalled') {
        this.console.push(msg.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
      } else if (msg.method === 'Runtime.exceptionThrown') {
        this.console.push('exception: ' + (msg.params.exceptionDetails.exception?.description || msg.params.exceptionDetails.text));
      }
    };
  }
  open() {
    return new Promise((resolve, reject) => { this.ws.onopen = resolve; this.ws.onerror = () => reject(new Error('DevTools connection failed')); });
  }
  send(method, params = {}) {
    const id = this.next++;
    this.ws.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) fail('page script failed: ' + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
    return r.result.value;
  }
  async until(what, expression, seconds) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      let v = null;
      try {
        v = await this.eval(expression);
      } catch (e) {
        // A page being replaced (a reload) answers nothing for a moment.
        if (!/navigated|context|destroyed/i.test(e.message)) throw e;
      }
      if (v) return v;
      if (v === null) { await sleep(100); continue; }
      if (await this.eval("!!document.body && document.body.dataset.state === 'fault'"))
        fail(`${what}: the page shows a fault: ` + await this.eval("document.getElementById('fault').textContent"));
      await sleep(100);
    }
    fail(`${what}: not within ${seconds} s\n` + this.console.slice(-20).join('\n'));
  }
}

// Where the game's 1280 x 720 frame point lands in the page: the canvas letterboxes the frame.
const toPage = `(function (x, y) {
  const r = Module.canvas.getBoundingClientRect();
  const s = Math.min(r.width / 1280, r.height / 720);
  return [r.left + (r.width - 1280 * s) / 2 + x * s, r.top + (r.height - 720 * s) / 2 + y * s];
})`;

async function uiPoint(dt, name) {
  const p = await dt.eval(`Module.ccall('battle_ui_point', 'string', ['string'], [${JSON.stringify(name)}])`);
  return p ? p.split(' ').map(Number) : null;
}

async function uiText(dt, name) {
  return dt.eval(`Module.ccall('battle_ui_text', 'string', ['string'], [${JSON.stringify(name)}])`);
}

async function teamCount(dt, counter) {
  const m = /(\d+)\s*$/.exec(await uiText(dt, counter));
  return m ? Number(m[1]) : -1;
}

// A finger's tap, through the page's touch events (the game takes fingers as it does on a phone).
async function tap(dt, frameX, frameY) {
  const [x, y] = await dt.eval(`${toPage}(${frameX}, ${frameY})`);
  await dt.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await sleep(80);
  await dt.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(120);
}

// Two fingers at (cx +- from, cy) moved apart to (cx +- to, cy) in the 1280 x 720 frame.
async function pinch(dt, cx, cy, from, to) {
  const points = async (d) => {
    const [ax, ay] = await dt.eval(`${toPage}(${cx - d}, ${cy})`);
    const [bx, by] = await dt.eval(`${toPage}(${cx + d}, ${cy})`);
    return [{ x: ax, y: ay, id: 1 }, { x: bx, y: by, id: 2 }];
  };
  await dt.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: await points(from) });
  for (let i = 1; i <= 8; ++i) {
    await sleep(40);
    await dt.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: await points(from + (to - from) * i / 8) });
  }
  await sleep(60);
  await dt.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function click(dt, frameX, frameY) {
  const [x, y] = await dt.eval(`${toPage}(${frameX}, ${frameY})`);
  await dt.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
  await dt.send('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', buttons: 1, clickCount: 1 });
  await sleep(80);  // a few frames held, as a hand would
  await dt.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', buttons: 0, clickCount: 1 });
  await sleep(120);
}

// Waits for a UI object to show; an advertisement that comes up meanwhile is closed when it lets itself be
// (its countdown runs 5 s), so the wait allows for one.
async function waitUi(dt, name, seconds) {
  const end = Date.now() + (seconds + (name === 'AdClose' ? 0 : 8)) * 1000;
  let p = null;
  while (!(p = await uiPoint(dt, name)) && Date.now() < end) {
    const close = name === 'AdClose' ? null : await uiPoint(dt, 'AdClose');
    if (close) await click(dt, close[0], close[1]);
    await sleep(100);
  }
  if (!p) fail(`no "${name}" on the screen within ${seconds} s\n` + dt.console.slice(-10).join('\n'));
  return p;
}

async function clickUi(dt, name, seconds = 10) {
  let p = await waitUi(dt, name, seconds);
  if (await uiPoint(dt, 'AdCountdown')) {
    // Shown over the object: closed first.
    await closeAd(dt);
    p = await waitUi(dt, name, seconds);
  }
  await click(dt, p[0], p[1]);
}

async function untilGone(dt, name, seconds) {
  const end = Date.now() + seconds * 1000;
  while (await uiPoint(dt, name)) {
    if (Date.now() > end) fail(`"${name}" still shows after ${seconds} s`);
    await sleep(100);
  }
}

// Clicks `name` until `next` shows: an advertisement that opens on the click takes it.
async function clickThrough(dt, name, next, seconds = 10) {
  for (let tries = 0; tries < 3; ++tries) {
    await clickUi(dt, name, seconds);
    const end = Date.now() + 3000;
    while (Date.now() < end) {
      if (await uiPoint(dt, next)) return;
      await sleep(100);
    }
    await closeAd(dt);
    if (await uiPoint(dt, next)) return;
  }
  fail(`"${next}" did not show after clicking "${name}" three times`);
}

// An advertisement a start may show (the game's own stand-in): closed once its countdown ends.
// `within`: seconds to wait for one to come up.
async function closeAd(dt, within = 0) {
  const by = Date.now() + within * 1000;
  while (!(await uiPoint(dt, 'AdCountdown')) && Date.now() < by) await sleep(200);
  if (!(await uiPoint(dt, 'AdCountdown'))) return;
  const p = await waitUi(dt, 'AdClose', 15);
  await click(dt, p[0], p[1]);
  await sleep(300);
}

async function shoot(dt, file, minColours) {
  const shot = await dt.send('Page.captureScreenshot', { format: 'png' });
  const bytes = Buffer.from(shot.data, 'base64');
  fs.writeFileSync(file, bytes);
  const faults = pictureFaults(decodePng(bytes), minColours);
  if (faults) fail(`${path.basename(file)}: ${faults}`);
  return path.relative(process.cwd(), file);
}

async function playAt(server, width, height, ratio) {
  const browser = await startBrowser(width, height);
  const dt = new DevTools(browser.wsUrl);
  const shots = [];
  const tag = `${width}x${height}` + (ratio !== 1 ? `@${ratio}` : '');
  try {
    await dt.open();
    await dt.send('Runtime.enable');
    await dt.send('Page.enable');
    await dt.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: false });
    const started = Date.now();
    await dt.send('Page.navigate', { url: `http://127.0.0.1:${server.address().port}/` });
    await dt.until('the page loading', "!!document.body && document.body.dataset.state === 'running'", 60);
    const loadSeconds = (Date.now() - started) / 1000;
    // The canvas fills the window, its pixels at the device's ratio.
    const canvas = await dt.eval('[Module.canvas.width, Module.canvas.height, innerWidth, innerHeight, devicePixelRatio]');
    if (Math.abs(canvas[0] - canvas[2] * canvas[4]) > 1 || Math.abs(canvas[1] - canvas[3] * canvas[4]) > 1)
      fail(`the canvas is ${canvas[0]} x ${canvas[1]} pixels in a ${canvas[2]} x ${canvas[3]} window at ratio ${canvas[4]}`);
    // A fresh browser profile is a first start: the consent form comes before the menu.
    await clickUi(dt, 'ConsentAccept', 30);
    await waitUi(dt, 'SandboxTab', 10);
    await untilGone(dt, 'StartupPanel', 30);  // the services' start-up screen
    await closeAd(dt, 2);
    await sleep(1000);  // the menu's opening animation
    shots.push(await shoot(dt, path.join(out, `${tag}-1-menu.png`), 40));
    // The answer is in the data folder, kept in the page's storage: a reload asks no more.
    await dt.until('the answer saved', 'Module.savedOnce === true', 10);
    await dt.eval('window.oldPage = true');
    await dt.send('Page.reload', { ignoreCache: false });
    await dt.until('the page reloading', "!window.oldPage && !!document.body && document.body.dataset.state === 'running'", 60);
    await waitUi(dt, 'SandboxTab', 30);
    await untilGone(dt, 'StartupPanel', 30);
    await sleep(1500);
    if (await uiPoint(dt, 'ConsentAccept')) fail('the consent form shows again after a reload: the data folder was not kept');
    // A start with consent given shows an advertisement some seconds in; clicks are made once it is closed.
    await closeAd(dt, 15);
    // Escape on the menu asks to quit: a page cannot, so the game says so and goes on.
    await dt.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
    await sleep(100);
    await dt.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
    for (let i = 0; i < 20 && !dt.console.some((l) => l.includes('close the browser tab')); ++i) await sleep(100);
    if (!dt.console.some((l) => l.includes('close the browser tab'))) fail('Escape on the menu did not log the quit refusal');
    if (await uiPoint(dt, 'QuitButton')) fail('the Quit button shows in the browser');
    await clickThrough(dt, 'SandboxTab', 'AgeOkButton');
    await clickThrough(dt, 'AgeOkButton', 'MapDesert');  // the age question before the sandbox
    await clickUi(dt, 'MapDesert');
    await clickUi(dt, 'PlayButton');
    await waitUi(dt, 'Category0', 30);
    await sleep(1000);
    await closeAd(dt);
    await clickUi(dt, 'Category0');
    await clickUi(dt, 'Bamboo');
    // Rows per side, left for blue and right for red, mirrored about the middle; a click the game does not
    // take (a hint in the way, a spot taken) is made again.
    for (let i = 0; i < perSide; ++i) {
      const dx = 60 + 45 * (i % 5), y = 260 + 60 * Math.floor(i / 5);
      for (const [x, counter] of [[640 - 120 - dx, 'BlueCounter'], [640 + 120 + dx, 'RedCounter']]) {
        for (let tries = 0; tries < 4 && await teamCount(dt, counter) < i + 1; ++tries) {
          await click(dt, x + 15 * tries * Math.sign(x - 640), y);
          // A slow frame shows the new count a little later.
          for (let wait = 0; wait < 15 && await teamCount(dt, counter) < i + 1; ++wait) await sleep(100);
        }
        if (await teamCount(dt, counter) !== i + 1) fail(`${counter} shows "${await uiText(dt, counter)}" after placing ${i + 1}`);
      }
    }
    await sleep(500);
    shots.push(await shoot(dt, path.join(out, `${tag}-2-placed.png`), 40));
    // Frame times as the page sees them: the interval between animation frames during the fight.
    await dt.eval(`(window.frameGaps = [], (function tick(last) { requestAnimationFrame((t) => {
        if (last) window.frameGaps.push(t - last); if (!window.stopGaps) tick(t); }); })(0), true)`);
    // Fight is pressed by a finger, the rest by the mouse.
    await dt.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    const fight = await waitUi(dt, 'FightButton', 10);
    await tap(dt, fight[0], fight[1]);
    if (await uiPoint(dt, 'FightButton')) fail('a tap on Fight did not start the fight');
    // The game may show an advertisement as the fight starts.
    await closeAd(dt, 3);
    await sleep(3000);
    shots.push(await shoot(dt, path.join(out, `${tag}-3-fight.png`), 40));
    // Two fingers moving apart on the battlefield zoom the camera in.
    const before = (await dt.eval("Module.ccall('battle_camera', 'string', [], [])")).split(' ').map(Number);
    await pinch(dt, 640, 330, 60, 220);
    await sleep(300);
    const after = (await dt.eval("Module.ccall('battle_camera', 'string', [], [])")).split(' ').map(Number);
    if (!(after[2] < before[2] * 0.98)) fail(`a pinch did not zoom in: camera size ${before[2]} then ${after[2]}`);
    // A window made narrower mid-fight: the canvas follows it, then comes back.
    await dt.send('Emulation.setDeviceMetricsOverride', { width: Math.round(width * 0.75), height, deviceScaleFactor: ratio, mobile: false });
    await dt.until('the canvas following a resize', `Module.canvas.width === Math.round(${Math.round(width * 0.75)} * devicePixelRatio)`, 10);
    await dt.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: false });
    await dt.until('the canvas following a resize', `Module.canvas.width === Math.round(${width} * devicePixelRatio)`, 10);
    await dt.until('the end screen', "Module.ccall('battle_ui_point', 'string', ['string'], ['EndScreen']) !== ''", 240);
    await dt.eval('window.stopGaps = true');
    await sleep(1500);  // the end screen's entrance
    shots.push(await shoot(dt, path.join(out, `${tag}-4-end.png`), 20));
    const gaps = await dt.eval('window.frameGaps');
    // The game's sound: SDL's audio context, resumed by the first click.
    const audio = await dt.eval("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
    if (audio !== 'running') fail(`the sound's audio context is "${audio}", not running`);
    const game = JSON.parse(await dt.eval("Module.ccall('battle_frame_profile', 'string', [], [])"));
    const faults = dt.console.filter((l) => /exception|abort|RuntimeError/i.test(l));
    if (faults.length) fail('the page logged faults:\n' + faults.join('\n'));
    return { size: tag, canvas_px: canvas.slice(0, 2), audio, load_s: +loadSeconds.toFixed(2), per_side: perSide, shots,
      page_frame_ms: quantiles(gaps), game_profile: game };
  } catch (e) {
    // What the page showed when it went wrong, beside its console.
    try {
      const shot = await dt.send('Page.captureScreenshot', { format: 'png' });
      fs.writeFileSync(path.join(out, `${tag}-failed.png`), Buffer.from(shot.data, 'base64'));
    } catch (ignored) { /* the page is gone */ }
    throw e;
  } finally {
    fs.writeFileSync(path.join(out, `${tag}-console.log`), dt.console.join('\n') + '\n');
    try { dt.ws.close(); } catch (e) { /* gone already */ }
    const exited = new Promise((r) => { if (browser.proc.exitCode !== null) r(); else browser.proc.on('exit', r); });
    try { process.kill(-browser.proc.pid, 'SIGTERM'); } catch (e) { /* already gone */ }
    await exited;
    await sleep(300);  // its helpers' last writes to the profile
    try {
      fs.rmSync(browser.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (e) {
      console.error('browser test: could not remove ' + browser.profile + ': ' + e.message);
    }
  }
}

function quantiles(list) {
  const s = [...list].sort((a, b) => a - b);
  const q = (f) => (s.length ? +s[Math.min(s.length - 1, Math.floor(f * s.length))].toFixed(2) : null);
  return { frames: s.length, median: q(0.5), p99: q(0.99), max: s.length ? +s[s.length - 1].toFixed(2) : null };
}

(async () => {
  fs.mkdirSync(out, { recursive: true });
  const server = await serve(site);
  try {
    for (const size of sizes) {
      const m = /^(\d+)x(\d+)(?:@(\d+(?:\.\d+)?))?$/.exec(size);
      if (!m) fail(`window size "${size}" is not WIDTHxHEIGHT or WIDTHxHEIGHT@RATIO`);
      console.log(JSON.stringify(await playAt(server, Number(m[1]), Number(m[2]), m[3] ? Number(m[3]) : 1)));
    }
  } finally {
    server.close();
  }
})().catch((e) => {
  console.error('browser test: ' + e.message);
  process.exit(1);
});
