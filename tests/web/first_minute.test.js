// The first minute in the page, as a new user has it: the 80x25 terminal
// with the program's first picture, F3, a frame drawn with Alt-arrows, text
// typed in it, F7, F10 and the farewell banner, then Start again; the keys
// the browser would take for itself go to the program; and nothing is
// fetched from the network on the way.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const lib = require('./lib.js');

const BLANK_ROW = '║' + ' '.repeat(40) + '║';

test('the first minute, from the first picture to Start again', async () => {
  const browser = await lib.launch();
  try {
    const page = await lib.openPage(browser);
    assert.deepEqual(await page.evaluate(() => [window.term.cols, window.term.rows]), [80, 25]);
    assert.equal(await page.evaluate(() => document.getElementById('term')), null);
    let r = await lib.rows(page);
    assert.equal(r[0], '╔' + '═'.repeat(40) + '╗');
    assert.equal(r[1], BLANK_ROW);
    assert.match(r[24], /Screen size : 40x10 \| Mode : F2 - screen size changing/);

    r = await lib.keys(page, 'F3');
    assert.match(r[24], /Mode : F3 - single line drawing/);
    // A 3x3 frame from the top-left cell, then an x inside it. A line's
    // first cell is a whole ─, so the corner the frame closes at joins as ┬.
    r = await lib.keys(page, ...['ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'ArrowLeft', 'ArrowLeft', 'ArrowUp', 'ArrowUp'].map((k) => 'Alt+' + k));
    r = await lib.keys(page, 'ArrowRight', 'ArrowDown', 'x');
    assert.deepEqual(r.slice(1, 5), ['║┬─┐' + ' '.repeat(37) + '║', '║│x│' + ' '.repeat(37) + '║', '║└─┘' + ' '.repeat(37) + '║', BLANK_ROW]);

    r = await lib.keys(page, 'F7');
    assert.ok(r.some((l) => l.includes('SAVING screen to a file. Press Esc to cancel.')));
    r = await lib.keys(page, 'w.scr', 'Enter');
    assert.ok(r.some((l) => l.includes('Screen saved.')));
    await lib.keys(page, 'Enter');
    r = await lib.keys(page, 'F10');
    assert.ok(r.some((l) => l.includes('Are you sure you want to quit (Y/N) ?')));
    assert.equal(await page.$eval('#restart', (e) => e.hidden), true);
    r = await lib.keys(page, 'y');
    assert.equal(r[1], '             ╒═════════╦═════════════════════════════╦═════════╕');
    assert.equal(r[4], '             │           Thanks for using Framewry !           │');
    assert.equal(r[20], '              ╙───────────────────────────────────────────────╜');
    assert.equal(await page.$eval('#restart', (e) => e.hidden), false);

    // Start again: the program anew, its first picture on a cleared terminal.
    await page.click('#restart');
    r = await lib.waitFor(page, 'Screen size : 40x10');
    assert.equal(r[1], BLANK_ROW);
    assert.ok(!r.some((l) => l.includes('Thanks')));
    assert.deepEqual(page.requests, []);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test("the browser's own keys reach the program, their default action cancelled", async () => {
  const browser = await lib.launch();
  try {
    const page = await lib.openPage(browser);
    await page.evaluate(() => {
      window.seen = [];
      window.addEventListener('keydown', (e) => window.seen.push(e), true);
    });
    // The quit question takes Y or N alone, so the keys change nothing there.
    await lib.keys(page, 'F10');
    const browserKeys = ['F1', 'F3', 'F5', 'F6', 'F7', 'F10', 'Alt+f', 'Alt+e', 'Alt+h', 'Alt+1', 'Alt+ArrowLeft', 'Alt+Home'];
    for (const k of browserKeys) {
      await page.evaluate(() => (window.seen.length = 0));
      await lib.keys(page, k);
      const cancelled = await page.evaluate(() => window.seen.filter((e) => !/^(Alt|Shift|Control)$/.test(e.key)).map((e) => e.defaultPrevented));
      assert.deepEqual(cancelled, [true], k);
    }
    const r = await lib.keys(page, 'n');
    assert.match(r[24], /Mode : F2 - screen size changing/);
  } finally {
    await browser.close();
  }
});
