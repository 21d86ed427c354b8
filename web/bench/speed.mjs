// Measures the page in headless Chromium against the command line, side by
// side in one run: a dense 30 x 150 chart warm and on the first call, the
// English example from the click to its result shown (summary, problems,
// report, table and their downloads) and to every view drawn, and the site's size.
//
//   node web/bench/speed.mjs [--site build-web/site] [--program build/bin/tarnwick] [--runs 5]
//
// Targets: dense warm at most 3x the command line's whole process, the first
// call at most 6x; English shown within 1 s; the site at most 500 KB
// gzip-compressed, fonts aside.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { WriteDenseCase } from '../tests/dense.mjs';
import { Serve } from '../tests/serve.mjs';

const root = resolve(dirname(new URL(import.meta.url).pathname), '../..');
const options = { site: join(root, 'build-web/site'), program: join(root, 'build/bin/tarnwick'), runs: '5' };
for (let i = 2; i + 1 < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
options.site = resolve(options.site);
options.program = resolve(options.program);
const runs = Number(options.runs);
const scratch = mkdtempSync(join(tmpdir(), 'tarnwick-speed-'));

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The command line's whole process, in milliseconds.
function Native(args) {
  const started = process.hrtime.bigint();
  const run = spawnSync(options.program, ['calc', '--quiet', '--out-dir', join(scratch, 'out'), ...args]);
  if (run.status !== 0) throw new Error(`${options.program} failed: ${run.stderr}`);
  return Number(process.hrtime.bigint() - started) / 1e6;
}

async function Ready(page) {
  await page.waitForFunction(() => document.body.dataset.state === 'ready', null, { timeout: 60000 });
}

async function Calculate(page) {
  await page.getByTestId('calculate').click();
  await page.waitForFunction(() => document.body.dataset.state === 'done' || document.body.dataset.state === 'failed', null, { timeout: 600000 });
  return page.evaluate(() => ({ compute: Number(document.body.dataset.computeMs), shown: Number(document.body.dataset.shownMs), complete: Number(document.body.dataset.completeMs) }));
}

async function UseDense(page) {
  await page.getByTestId('chart-file').setInputFiles(dense.features);
  await page.getByTestId('diacritics-file').setInputFiles(dense.diacritics);
  await page.getByTestId('inventory-file').setInputFiles(dense.inventory);
}

function SiteSize(folder) {
  let bytes = 0;
  let fonts = 0;
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else if (/\.(woff2?|ttf|otf)$/.test(name)) fonts += gzipSync(readFileSync(path), { level: 9 }).length;
      else bytes += gzipSync(readFileSync(path), { level: 9 }).length;
    }
  };
  walk(folder);
  return { bytes, fonts };
}

const dense = WriteDenseCase(scratch, 30, 150);
const denseArgs = ['--features', dense.features, '--diacritics', dense.diacritics, dense.inventory];
const englishArgs = [join(root, 'data/examples/english.inv')];
const server = await Serve(options.site);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});
const results = { nativeDense: [], first: [], warm: [], nativeEnglish: [], englishShown: [], englishComplete: [], englishCompute: [] };
try {
  for (let run = 0; run < runs; ++run) {
    // A fresh page each time: its first calculation is the first call.
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${server.port}/`);
    await Ready(page);
    results.nativeDense.push(Native(denseArgs));
    await UseDense(page);
    results.first.push((await Calculate(page)).compute);
    results.nativeDense.push(Native(denseArgs));
    results.warm.push((await Calculate(page)).compute);
    results.nativeEnglish.push(Native(englishArgs));
    await page.getByTestId('example').selectOption('english.inv');
    await page.locator('#chart-file-clear').click();
    await page.locator('#diacritics-file-clear').click();
    const english = await Calculate(page);
    results.englishShown.push(english.shown);
    results.englishComplete.push(english.complete);
    results.englishCompute.push(english.compute);
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}

const size = SiteSize(options.site);
const nativeDense = Median(results.nativeDense);
const row = (what, ms, target) => console.log(`| ${what} | ${Math.round(ms)} ms | ${target} |`);
console.log(`Median of ${runs} runs each, Chromium ${browser.version()} headless, the same machine, interleaved.\n`);
console.log('| measurement | time | target |');
console.log('|---|---|---|');
row('dense 30 x 150, command line (whole process)', nativeDense, '');
row('dense 30 x 150, page, warm', Median(results.warm), `≤ 3× (${(Median(results.warm) / nativeDense).toFixed(2)}×)`);
row('dense 30 x 150, page, first call', Median(results.first), `≤ 6× (${(Median(results.first) / nativeDense).toFixed(2)}×)`);
row('English, command line (whole process)', Median(results.nativeEnglish), '');
row('English, page, computed in the worker', Median(results.englishCompute), '');
row('English, page, click to the result shown', Median(results.englishShown), '≤ 1000 ms');
row('English, page, click to every view drawn', Median(results.englishComplete), '');
console.log(`| site, gzip-compressed, fonts aside | ${(size.bytes / 1024).toFixed(0)} KB | ≤ 500 KB |`);
console.log(`| fonts, gzip-compressed | ${(size.fonts / 1024).toFixed(0)} KB | |`);
