// The browser page's figures (`make bench-web`), printed and never judged
// by a pass or fail: the page's size, in all and gzipped; the time from
// loading it to its first complete picture; and a key's time from its
// bytes (xterm.js's onData) to the frame xterm.js paints after the
// program's answer, over 100 keys, beside the terminal build's key to first
// byte for the same keys (bench_key_latency) in the same run.
// Usage: node bench/web_bench.js BUILD_DIR
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');

const build = path.resolve(process.argv[2] || 'build');
process.env.FRAMEWRY_BUILD = build;
const lib = require('../tests/web/lib.js');

const LOADS = 7;
// F3, then a letter and a move back in turn: the keys bench_key_latency sends.
const KEYS = Array.from({ length: 100 }, (_, i) => (i % 2 === 0 ? String.fromCharCode(97 + ((i / 2) % 26)) : 'ArrowLeft'));

const quantile = (v, q) => {
  const s = [...v].sort((a, b) => a - b);
  return s[Math.round(q * (s.length - 1))];
};
const ms = (x) => x.toFixed(3);

function pageSize() {
  const dir = path.join(build, 'web');
  let total = 0;
  let gzipped = 0;
  const files = [];
  for (const name of fs.readdirSync(dir).sort()) {
    const bytes = fs.readFileSync(path.join(dir, name));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    total += bytes.length;
    gzipped += gz;
    files.push(`${name} ${(bytes.length / 1024).toFixed(1)} KiB (${(gz / 1024).toFixed(1)} gzipped)`);
  }
  return { total, gzipped, files };
}

async function main() {
  const size = pageSize();
  console.log('== The browser page (build/web)');
  console.log(`page size: ${(size.total / 1024).toFixed(1)} KiB, gzipped ${(size.gzipped / 1024).toFixed(1)} KiB (goal: within 400 KB gzipped)`);
  for (const f of size.files) console.log(`  ${f}`);

  const browser = await lib.launch();
  try {
    const loads = [];
    for (let i = 0; i < LOADS; i++) {
      const page = await lib.openPage(browser);
      loads.push(await page.evaluate(() => window.framewryTiming.firstPaint));
      await page.close();
    }
    console.log(
      `load to first complete picture: median ${ms(quantile(loads, 0.5))} ms, min ${ms(Math.min(...loads))}, max ${ms(Math.max(...loads))} over ${LOADS} loads (goal: within 150 ms)`,
    );

    const page = await lib.openPage(browser);
    await lib.keys(page, 'F3');
    for (const k of KEYS) {
      const before = await page.evaluate(() => window.framewryTiming.paints.length);
      await page.keyboard.press(k);
      for (let t = 0; t < 200; t++) {
        if ((await page.evaluate(() => window.framewryTiming.paints.length)) > before) break;
        await lib.sleep(2);
      }
      await lib.sleep(20);
    }
    const paints = await page.evaluate(() => window.framewryTiming.paints.slice(1));
    console.log(
      `key to painted frame in the page: p50 ${ms(quantile(paints, 0.5))} ms, p99 ${ms(quantile(paints, 0.99))} ms over ${paints.length} keys (goal: p99 within one frame, 16.7 ms)`,
    );
  } finally {
    await browser.close();
  }
  const beside = JSON.parse(
    execFileSync(path.join(build, 'bench', 'framewry_bench_key_latency'), [path.join(build, 'framewry')], { encoding: 'utf8' }),
  );
  console.log(`terminal build, key to first byte, same keys: p50 ${ms(beside.p50_ms)} ms, p99 ${ms(beside.p99_ms)} ms over ${beside.keys} keys`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
