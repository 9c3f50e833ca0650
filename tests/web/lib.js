// Drives the browser page (build/web/index.html) in headless Chromium
// through puppeteer-core: a browser with a profile of its own, the page
// opened from file://, keys and mouse events as a user makes them, and the
// picture read back from xterm.js's buffer (window.term).
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const puppeteer = require('puppeteer-core');

const BUILD = process.env.FRAMEWRY_BUILD || path.resolve(__dirname, '../../build');
const PAGE = path.join(BUILD, 'web', 'index.html');

// Chromium: $CHROMIUM, else the first of chromium and chromium-browser on PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (e) {
      // not this one
    }
  }
  return null;
}

// A fresh browser. Chromium refuses to run as root inside its sandbox, so
// the sandbox goes only then.
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fw-web-profile-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
    // Any request the page made to the network would fail here, and show.
    '--proxy-server=http://127.0.0.1:9',
    '--window-size=900,700',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), args, headless: true, defaultViewport: null });
  browser.profile = profile;
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Opens the page in a new tab and waits for the program's first picture;
// `requests` collects every request the page makes beyond file://.
async function openPage(browser, { ready = 'Screen size', downloads } = {}) {
  const page = await browser.newPage();
  page.requests = [];
  page.on('request', (r) => {
    if (!r.url().startsWith('file:') && !r.url().startsWith('data:') && !r.url().startsWith('blob:'))
      page.requests.push(r.url());
  });
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  if (downloads) {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  }
  await page.goto('file://' + PAGE);
  await waitFor(page, ready);
  return page;
}

// The terminal's rows as text, trailing blanks removed (written blanks too).
function rows(page) {
  return page.evaluate(() => {
    const b = window.term.buffer.active;
    const out = [];
    for (let i = 0; i < window.term.rows; i++) out.push(b.getLine(i).translateToString(true).replace(/ +$/, ''));
    return out;
  });
}

// Waits until `text` shows anywhere in the terminal (or `fn(rows)` holds),
// then until the picture has been still for a while.
async function waitFor(page, text, ms = 5000) {
  const test = typeof text === 'function' ? text : (r) => r.some((line) => line.includes(text));
  const until = Date.now() + ms;
  for (;;) {
    const r = await rows(page);
    if (test(r)) return settle(page);
    if (Date.now() > until) throw new Error(`not shown within ${ms} ms: ${text}\n` + r.join('\n'));
    await sleep(20);
  }
}

// Waits until the picture and the cursor have not changed for 150 ms
// (longer than the program's Escape delay).
async function settle(page) {
  let last = '';
  let still = 0;
  for (let i = 0; i < 250 && still < 150; i++) {
    const now = JSON.stringify([await rows(page), await cursor(page)]);
    still = now === last ? still + 20 : 0;
    last = now;
    await sleep(20);
  }
  return JSON.parse(last)[0];
}

function cursor(page) {
  return page.evaluate(() => [window.term.buffer.active.cursorX, window.term.buffer.active.cursorY]);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const KEY_NAMES = /^(F[0-9]+|Arrow(Up|Down|Left|Right)|Enter|Escape|Home|End|PageUp|PageDown|Insert|Delete|Backspace|Tab)$/;

// Presses each key (puppeteer's names, "Alt+ArrowRight" for a chord; a
// string of several characters is typed) and lets the picture settle.
async function keys(page, ...list) {
  for (const k of list) {
    if (/^(Alt|Shift|Control)\+./.test(k)) {
      const parts = k.split('+');
      const key = parts.pop();
      for (const m of parts) await page.keyboard.down(m);
      await page.keyboard.press(key);
      for (const m of parts.reverse()) await page.keyboard.up(m);
    } else if (k.length > 1 && !KEY_NAMES.test(k)) {
      await page.keyboard.type(k);
    } else {
      await page.keyboard.press(k);
    }
    // A lone Escape is Escape only once no byte has followed it for the
    // program's Escape delay (48 ms), as in any terminal.
    if (k === 'Escape') await sleep(80);
  }
  return settle(page);
}

// The page's pixel position of the middle of terminal cell (col, row), 1-based.
async function cellPoint(page, col, row) {
  const box = await page.evaluate(() => {
    const r = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  return { x: box.x + ((col - 0.5) * box.w) / 80, y: box.y + ((row - 0.5) * box.h) / 25 };
}

module.exports = { BUILD, PAGE, launch, openPage, rows, waitFor, settle, cursor, keys, cellPoint, sleep, chromiumPath };

// The terminal build (build/framewry) in a tmux server of its own at 80x25,
// in a working directory and home of its own, for a comparison with the page.
class TerminalRun {
  constructor() {
    this.work = fs.mkdtempSync(path.join(os.tmpdir(), 'fw-web-tmux-'));
    this.socket = `fw-web-${process.pid}-${Math.floor(Math.random() * 1e6)}`;
  }

  tmux(...args) {
    return execFileSync('tmux', ['-L', this.socket, '-f', '/dev/null', ...args], {
      encoding: 'utf8',
      env: { ...process.env, LC_ALL: 'C.UTF-8' },
    });
  }

  async start() {
    const bin = path.join(BUILD, 'framewry');
    const cmd = `cd '${this.work}' && env HOME='${this.work}' LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color '${bin}'; sleep 3600`;
    this.tmux('start-server', ';', 'set', '-g', 'default-terminal', 'xterm-256color', ';', 'set', '-s', 'escape-time', '10',
      ';', 'set', '-g', 'status', 'off', ';', 'new-session', '-d', '-s', 'app', '-x', '80', '-y', '25', cmd);
    await this.waitFor('Screen size');
  }

  screen() {
    return this.tmux('capture-pane', '-p', '-t', 'app').split('\n');
  }

  async waitFor(text, ms = 5000) {
    const until = Date.now() + ms;
    while (!this.screen().some((l) => l.includes(text))) {
      if (Date.now() > until) throw new Error(`terminal build: not shown: ${text}\n${this.screen().join('\n')}`);
      await sleep(20);
    }
    await sleep(200);
  }

  // Sends tmux key names (or, with literal, text) and lets the picture settle.
  // Text goes a character at a time: keys that come while the program is
  // still handling one are dropped, as a held key's repeats are.
  async keys(list, literal = false) {
    for (const k of list) {
      for (const part of literal ? [...k] : [k]) {
        this.tmux('send-keys', '-t', 'app', ...(literal ? ['-l', part] : [part]));
        await sleep(60);
      }
    }
    await sleep(250);
  }

  file(name) {
    return fs.readFileSync(path.join(this.work, name));
  }

  stop() {
    try {
      this.tmux('kill-server');
    } catch (e) {
      // already gone
    }
    fs.rmSync(this.work, { recursive: true, force: true });
  }
}

module.exports.TerminalRun = TerminalRun;
