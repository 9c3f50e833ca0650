// Editing in the page as in a terminal: the Alt-digit blocks, a word
// framed (Alt-B, Alt-W), the frame marked and made double (Alt-K, Alt-D),
// a glyph replaced (Alt-R), undo, a copy to the system clipboard (OSC 52
// through the clipboard addon), the help pages, the extension page and the
// code chart.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const lib = require('./lib.js');

// Design row `n` (0-based) as the terminal shows it, inside the frame.
const designRow = (r, n) => r[n + 1].slice(1, 41);

test('blocks, box tools, undo and the clipboard', async () => {
  const browser = await lib.launch();
  try {
    const page = await lib.openPage(browser);
    // What the page hands the system clipboard.
    await page.evaluate(() => {
      window.copied = [];
      navigator.clipboard.writeText = async (text) => {
        window.copied.push(text);
      };
    });
    let r = await lib.keys(page, 'F3', 'Alt+1', 'Alt+2', 'Alt+3', 'Alt+4', 'Alt+5', 'Alt+6', 'Alt+7', 'Alt+8', 'Alt+9', 'Alt+0');
    assert.equal(designRow(r, 0).trimEnd(), '░▒▓█▄▀▌▐■▬');

    // "Hi" on row 2 from column 3, marked and copied: to the system
    // clipboard as UTF-8, one line a row; then framed: the frame goes round it.
    r = await lib.keys(page, 'Home', 'ArrowDown', 'ArrowDown', 'ArrowRight', 'ArrowRight', 'Hi', 'ArrowLeft', 'ArrowLeft');
    r = await lib.keys(page, 'Alt+b', 'ArrowRight', 'Alt+c');
    assert.deepEqual(await page.evaluate(() => window.copied), ['Hi\n']);
    r = await lib.keys(page, 'Alt+w');
    assert.deepEqual([1, 2, 3].map((n) => designRow(r, n).slice(0, 6)), [' ┌──┐ ', ' │Hi│ ', ' └──┘ ']);

    // Mode 4: the box the cursor is in marked and made double.
    r = await lib.keys(page, 'Escape', 'F4', 'Alt+k', 'Alt+d', 'Escape');
    assert.deepEqual([1, 2, 3].map((n) => designRow(r, n).slice(0, 6)), [' ╔══╗ ', ' ║Hi║ ', ' ╚══╝ ']);
    // Every H becomes a J; undo takes that back.
    r = await lib.keys(page, 'Alt+r', 'H', 'J');
    assert.equal(designRow(r, 2).slice(0, 6), ' ║Ji║ ');
    r = await lib.keys(page, 'Alt+z');
    assert.equal(designRow(r, 2).slice(0, 6), ' ║Hi║ ');
    r = await lib.keys(page, 'Alt+z');
    assert.deepEqual([1, 3].map((n) => designRow(r, n).slice(0, 6)), [' ┌──┐ ', ' └──┘ ']);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test('the help pages, the extension page and the code chart', async () => {
  const browser = await lib.launch();
  try {
    const page = await lib.openPage(browser);
    let r = await lib.keys(page, 'F3', 'F1');
    assert.ok(r.some((l) => l.includes('Context help - mode F3 :')));
    assert.ok(r.some((l) => l.includes('Press any key to exit help ...')));
    r = await lib.keys(page, 'x');
    assert.match(r[24], /Mode : F3 - single line drawing/);
    r = await lib.keys(page, 'Alt+h');
    assert.ok(r.some((l) => l.includes('Press any key for more ...')));
    for (let i = 0; i < 10 && !r.some((l) => l.includes('Mode : F3')); i++) r = await lib.keys(page, 'x');
    assert.match(r[24], /Mode : F3 - single line drawing/);
    // The chart: code 1 on row 1 at column 7, code 254 on row 21 at column 74.
    r = await lib.keys(page, 'F9');
    assert.equal(r[1][7], '☺');
    assert.equal(r[21][74], '■');
    r = await lib.keys(page, 'x');
    assert.match(r[24], /Mode : F3 - single line drawing/);
    assert.equal(designRow(r, 0).trim(), '');
  } finally {
    await browser.close();
  }
});
