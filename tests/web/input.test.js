// The page's other ways in: a bracketed paste keeps its shape, a mouse drag
// draws a line and a double click marks a box, as in a terminal; F5 opens
// the design's text in the page's text area, OK brings the edit back and
// Cancel leaves the design as it was.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const lib = require('./lib.js');

const designRow = (r, n) => r[n + 1].slice(1, 41);

test('a bracketed paste lands in its shape, and never acts as keys', async () => {
  const browser = await lib.launch();
  try {
    const page = await lib.openPage(browser);
    await lib.keys(page, 'F3', 'ArrowRight', 'ArrowRight', 'ArrowDown');
    // As the browser pastes: a paste event on the terminal's input, with
    // an Escape and an F10 in the text that must not act.
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData('text/plain', 'ab\ncd\x1b[21~');
      document.querySelector('#terminal textarea').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    });
    const r = await lib.settle(page);
    assert.deepEqual([0, 1, 2, 3].map((n) => designRow(r, n).trimEnd()), ['', '  ab', '  cd', '']);
    assert.ok(!r.some((l) => l.includes('Are you sure')));
  } finally {
    await browser.close();
  }
});

test('a mouse drag draws a line, a double click marks the box under it', async () => {
  const browser = await lib.launch();
  try {
    const page = await lib.openPage(browser);
    await lib.keys(page, 'F3');
    // Design cell (c, r), 0-based, is terminal cell (c + 2, r + 2), 1-based.
    const at = (c, r) => lib.cellPoint(page, c + 2, r + 2);
    // A drag along three sides of a box and back up the fourth.
    const path = [[1, 1], [5, 1], [5, 3], [1, 3], [1, 1]];
    let p = await at(...path[0]);
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    for (const [c, r] of path.slice(1)) {
      p = await at(c, r);
      await page.mouse.move(p.x, p.y, { steps: 8 });
    }
    await page.mouse.up();
    let r = await lib.settle(page);
    // The drag's first cell is a whole ─, so the box closes there in a ┬.
    assert.deepEqual([1, 2, 3].map((n) => designRow(r, n).slice(0, 7)), [' ┬───┐ ', ' │   │ ', ' └───┘ ']);
    // One undo step takes the whole drag.
    r = await lib.keys(page, 'Alt+z');
    assert.equal(designRow(r, 1).trim(), '');
    r = await lib.keys(page, 'Alt+y');
    assert.equal(designRow(r, 3).slice(0, 7), ' └───┘ ');

    // A double click inside: the box is marked, shown in reverse video.
    p = await at(3, 2);
    await page.mouse.click(p.x, p.y, { count: 2 });  // two presses and releases
    await lib.settle(page);
    const inverse = await page.evaluate(() => {
      const b = window.term.buffer.active;
      const cell = (x, y) => b.getLine(y).getCell(x).isInverse() !== 0;
      return [cell(2, 2), cell(6, 4), cell(4, 3), cell(8, 3), cell(2, 6)];
    });
    // The box's corners and inside are marked; the cells beyond it are not.
    assert.deepEqual(inverse, [true, true, true, false, false]);
  } finally {
    await browser.close();
  }
});

test("F5's text area: OK brings the edit back, Cancel and Escape change nothing", async () => {
  const browser = await lib.launch();
  try {
    const page = await lib.openPage(browser);
    let r = await lib.keys(page, 'F3', 'Alt+ArrowRight', 'ab');
    assert.equal(await page.$eval('#editor', (e) => e.hidden), true);
    await lib.keys(page, 'F5');
    assert.equal(await page.$eval('#editor', (e) => e.hidden), false);
    // The design as the hand-off file holds it: UTF-8, a line a row.
    const text = await page.$eval('#editor-text', (e) => e.value);
    const lines = text.split('\n');
    assert.equal(lines[0], '─ab' + ' '.repeat(37));
    assert.equal(lines.filter((l) => l !== '').length, 10);
    await page.$eval('#editor-text', (e) => {
      e.value = e.value.replace('ab', '╬Z');
    });
    await page.click('#editor-ok');
    r = await lib.settle(page);
    assert.equal(await page.$eval('#editor', (e) => e.hidden), true);
    assert.equal(designRow(r, 0).trimEnd(), '─╬Z');
    assert.match(r[24], /Mode : F3/);
    // The screen back from the text area is one undo step.
    r = await lib.keys(page, 'Alt+z');
    assert.equal(designRow(r, 0).trimEnd(), '─ab');
    r = await lib.keys(page, 'Alt+y');
    assert.equal(designRow(r, 0).trimEnd(), '─╬Z');

    // Cancel: as an editor that changed nothing, whatever was typed.
    await lib.keys(page, 'F5');
    await page.$eval('#editor-text', (e) => {
      e.value = 'gone';
    });
    await page.click('#editor-cancel');
    r = await lib.settle(page);
    assert.equal(designRow(r, 0).trimEnd(), '─╬Z');
    // Escape in the text area is Cancel; the keys go to the program again.
    await lib.keys(page, 'F5');
    await page.focus('#editor-text');
    await page.keyboard.type('typed');
    r = await lib.keys(page, 'Escape');
    assert.equal(await page.$eval('#editor', (e) => e.hidden), true);
    assert.equal(designRow(r, 0).trimEnd(), '─╬Z');
    r = await lib.keys(page, 'F10');
    assert.ok(r.some((l) => l.includes('Are you sure you want to quit (Y/N) ?')));
  } finally {
    await browser.close();
  }
});
