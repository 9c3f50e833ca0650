// Files in the page: Download gives exactly the bytes the terminal build
// saves for the same keys; Open brings a code page 437 file in from the
// user's disk (by the file picker and by dropping it on the page) and loads
// it as F8 does; unsaved work comes back after a reload and a closed tab.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const lib = require('./lib.js');

const tmp = () => fs.mkdtempSync(path.join(os.tmpdir(), 'fw-web-files-'));

// Waits for a file to appear whole in `dir`.
async function downloaded(dir, name) {
  const file = path.join(dir, name);
  for (let i = 0; i < 250; i++) {
    if (fs.existsSync(file) && !fs.readdirSync(dir).some((n) => n.endsWith('.crdownload'))) return fs.readFileSync(file);
    await lib.sleep(20);
  }
  throw new Error(`no download ${name} in ${dir}: ${fs.readdirSync(dir)}`);
}

// The same design made in the terminal build and in the page: a line, a
// double corner, text, an Alt-digit block, then F7 as w.scr.
const STROKES = ['F3', 'Alt+ArrowRight', 'Alt+ArrowRight', 'F4', 'Alt+ArrowDown', 'Alt+ArrowDown', 'Alt+3'];
const TMUX_NAMES = { F3: 'F3', F4: 'F4', 'Alt+ArrowRight': 'M-Right', 'Alt+ArrowDown': 'M-Down', 'Alt+3': 'M-3' };

test("Download's bytes are those the terminal build saves for the same keys", async () => {
  const terminal = new lib.TerminalRun();
  const browser = await lib.launch();
  const dir = tmp();
  try {
    await terminal.start();
    await terminal.keys(STROKES.map((k) => TMUX_NAMES[k]));
    await terminal.keys(['Down', 'Down', 'Home'], false);
    await terminal.keys(['Text é'], true);
    await terminal.keys(['F7']);
    await terminal.keys(['w.scr'], true);
    await terminal.keys(['Enter']);
    await terminal.waitFor('Screen saved.');
    const saved = terminal.file('w.scr');

    const page = await lib.openPage(browser, { downloads: dir });
    await lib.keys(page, ...STROKES, 'ArrowDown', 'ArrowDown', 'Home', 'Text é', 'F7');
    await lib.keys(page, 'w.scr', 'Enter');
    await lib.waitFor(page, 'Screen saved.');
    await lib.keys(page, 'Enter');
    await page.click('#download');
    const got = await downloaded(dir, 'w.scr');
    assert.ok(got.equals(saved), `page ${got.toString('hex')}\nterminal ${saved.toString('hex')}`);
    // By hand: 10 rows of 40 code page 437 bytes, each ended by CR LF; the
    // first row ─ ─ ╖ (C4 C4 B7: the double line down meets a single one),
    // the third ▓ (B2) under the corner's line,
    // the fifth "Text é" (é is 82).
    assert.equal(got.length, 420);
    assert.deepEqual([...got.subarray(0, 3)], [0xc4, 0xc4, 0xb7]);
    assert.deepEqual([...got.subarray(40, 42)], [0x0d, 0x0a]);
    assert.equal(got[2 * 42 + 2], 0xb2);
    assert.deepEqual([...got.subarray(4 * 42, 4 * 42 + 6)], [0x54, 0x65, 0x78, 0x74, 0x20, 0x82]);
  } finally {
    terminal.stop();
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// A code page 437 file with box glyphs, made by hand: ╔═══╗ / ║ A ║ / ╚═══╝.
const BOX = Buffer.from([
  0xc9, 0xcd, 0xcd, 0xcd, 0xbb, 0x0d, 0x0a, 0xba, 0x20, 0x41, 0x20, 0xba, 0x0d, 0x0a, 0xc8, 0xcd, 0xcd, 0xcd, 0xbc, 0x0d, 0x0a,
]);

test('Open loads a code page 437 file from the disk, by the picker and by a drop', async () => {
  const browser = await lib.launch();
  const dir = tmp();
  try {
    const file = path.join(dir, 'box.scr');
    fs.writeFileSync(file, BOX);
    const page = await lib.openPage(browser, { downloads: dir });
    await lib.keys(page, 'F3', 'old');
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open')]);
    await chooser.accept([file]);
    let r = await lib.waitFor(page, 'Screen loaded.');
    assert.ok(r.some((l) => l.trim() === 'box.scr'));
    r = await lib.keys(page, 'Enter');
    // The file's width is its longest line, at least 20; three rows.
    assert.deepEqual(r.slice(0, 5), [
      '╔' + '═'.repeat(20) + '╗',
      '║╔═══╗' + ' '.repeat(15) + '║',
      '║║ A ║' + ' '.repeat(15) + '║',
      '║╚═══╝' + ' '.repeat(15) + '║',
      '╚═ Framewry (c) 2026 ╝',
    ]);
    assert.match(r[24], /Screen size : 20x3 \| Mode : F3 - single line drawing/);
    // F7 offers the file's name, and Download gives it back under that name.
    await page.click('#download');
    assert.ok((await downloaded(path.join(dir, '..', path.basename(dir)), 'box.scr')).subarray(0, 5).equals(BOX.subarray(0, 5)));

    // Dropped on the page: the same, under the dropped file's name.
    await page.evaluate((bytes) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(bytes)], 'dropped.scr'));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, [0x41, 0x42, 0x0d, 0x0a]);
    r = await lib.waitFor(page, 'Screen loaded.');
    r = await lib.keys(page, 'Enter');
    assert.equal(r[1], '║AB' + ' '.repeat(18) + '║');

    // Another box.scr opened over the first: the first is kept as box.scr.1.
    fs.writeFileSync(file, Buffer.from('CD\r\n'));
    const [again] = await Promise.all([page.waitForFileChooser(), page.click('#open')]);
    await again.accept([file]);
    await lib.waitFor(page, 'Screen loaded.');
    r = await lib.keys(page, 'Enter');
    assert.equal(r[1], '║CD' + ' '.repeat(18) + '║');
    await lib.keys(page, 'F8', ...Array(7).fill('Backspace'), 'box.scr.1', 'Enter');
    await lib.waitFor(page, 'Screen loaded.');
    r = await lib.keys(page, 'Enter');
    assert.equal(r[1], '║╔═══╗' + ' '.repeat(15) + '║');
    assert.deepEqual(page.requests, []);
  } finally {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('unsaved work comes back after a reload and after a closed tab', async () => {
  const browser = await lib.launch();
  try {
    let page = await lib.openPage(browser);
    assert.equal(await page.$eval('#recovery', (e) => e.hidden), true);
    await lib.keys(page, 'F3', 'kept');
    // The autosave writes 2 s after the last key; the page then keeps it.
    await lib.sleep(3000);
    await page.reload();
    await lib.waitFor(page, 'Screen size');
    assert.equal(await page.$eval('#recovery', (e) => e.hidden), false);
    assert.equal(await page.$eval('#recovery-name', (e) => e.textContent), 'framewry.save');
    assert.equal((await lib.rows(page))[1].trim(), '║' + ' '.repeat(40) + '║');
    await page.click('#recover');
    let r = await lib.waitFor(page, 'Screen loaded.');
    r = await lib.keys(page, 'Enter');
    assert.equal(r[1].slice(0, 5), '║kept');

    // More work on it, then the tab closed and a new one opened.
    await lib.keys(page, 'End', ' more');
    await lib.sleep(3000);
    await page.close();
    page = await lib.openPage(browser);
    assert.equal(await page.$eval('#recovery-name', (e) => e.textContent), 'framewry.save.save');
    await page.click('#recover');
    await lib.waitFor(page, 'Screen loaded.');
    r = await lib.keys(page, 'Enter');
    assert.match(r[1], /^║kept +more/);
    // Discarded, each is offered no more: the second run's, then the first's.
    await page.reload();
    await lib.waitFor(page, 'Screen size');
    await page.click('#recover-discard');
    await lib.sleep(300);
    await page.reload();
    await lib.waitFor(page, 'Screen size');
    assert.equal(await page.$eval('#recovery-name', (e) => e.textContent), 'framewry.save');
    await page.click('#recover-discard');
    await lib.sleep(300);
    await page.reload();
    await lib.waitFor(page, 'Screen size');
    assert.equal(await page.$eval('#recovery', (e) => e.hidden), true);
  } finally {
    await browser.close();
  }
});
