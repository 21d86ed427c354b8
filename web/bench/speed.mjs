// Measures the page in headless Chromium against the command line, side by
// side in one run: a dense 30 x 150 chart on a page's first calculation and
// warm, from the click to the .stb download ready and to every view drawn; a
// dense 34 x 300 chart's longest main-thread task from the click to every view
// drawn; the English example; and what the page loads.
//
//   node web/bench/speed.mjs [--site build-web/site] [--program build/bin/tarnwick] [--runs 3]
//
// Targets: dense 30 x 150 warm, the .stb ready within 2x the command line's
// whole process and every view within 4x; the first calculation's .stb within
// 4x; dense 34 x 300, no task of the page's over 100 ms from the click to the
// last file; English shown within 1 s. The longest task is the worst run's.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { WriteDenseCase } from '../tests/dense.mjs';
import { Serve } from '../tests/serve.mjs';

const root = resolve(dirname(new URL(import.meta.url).pathname), '../..');
const options = { site: join(root, 'build-web/site'), program: join(root, 'build/bin/tarnwick'), runs: '3' };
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

// The project's shared benchmark charts where they are, else the same charts drawn here.
function DenseCase(features, phones) {
  const script = join(root, '../shared/bench/dense_chart.py');
  const folder = mkdtempSync(join(scratch, `dense${features}x${phones}-`));
  if (!existsSync(script)) return WriteDenseCase(folder, features, phones);
  spawnSync('python3', [script, String(features), String(phones), '1', folder]);
  return { features: join(folder, 'OLDFEAT.TXT'), diacritics: join(folder, 'DIACRITICS.TXT'), inventory: join(folder, 'dense.inv') };
}

// The page's long tasks and the moment of each click, kept from its start.
function Watch() {
  window.longTasks = [];
  new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map((entry) => ({ start: entry.startTime, duration: entry.duration })))).observe({ type: 'longtask', buffered: true });
  addEventListener('click', () => (window.clickedAt = performance.now()), { capture: true });
}

async function Open(browser) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.addInitScript(Watch);
  await page.goto(`http://127.0.0.1:${server.port}/`);
  await page.waitForFunction(() => document.body.dataset.state === 'ready', null, { timeout: 60000 });
  return page;
}

// From the click: the result with its two files shown, every view drawn, and the longest task between.
async function Calculate(page) {
  await page.getByTestId('calculate').click();
  await page.waitForFunction(() => document.body.dataset.state === 'done' || document.body.dataset.state === 'failed', null, { timeout: 600000, polling: 100 });
  await page.waitForTimeout(100); // the last long task's entry
  return page.evaluate(() => ({
    state: document.body.dataset.state,
    compute: Number(document.body.dataset.computeMs),
    shown: Number(document.body.dataset.shownMs),
    views: Number(document.body.dataset.viewsMs),
    complete: Number(document.body.dataset.completeMs),
    longest: Math.max(0, ...window.longTasks.filter((task) => task.start >= window.clickedAt).map((task) => task.duration)),
  }));
}

async function Use(page, chart) {
  await page.getByTestId('chart-file').setInputFiles(chart.features);
  await page.getByTestId('diacritics-file').setInputFiles(chart.diacritics);
  await page.getByTestId('inventory-file').setInputFiles(chart.inventory);
  await page.waitForFunction(() => document.getElementById('inventory-file-chosen').textContent.startsWith('Using'));
}

function Gzipped(path) {
  return gzipSync(readFileSync(path), { level: 9 }).length;
}

const dense = DenseCase(30, 150);
const large = DenseCase(34, 300);
const denseArgs = ['--features', dense.features, '--diacritics', dense.diacritics, dense.inventory];
const englishArgs = [join(root, 'data/examples/english.inv')];
const server = await Serve(options.site);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});
const results = { native: [], first: [], firstViews: [], warm: [], warmCompute: [], warmViews: [], warmComplete: [], warmLongest: [], large: [], largeComplete: [], largeLongest: [], nativeEnglish: [], englishShown: [], englishViews: [] };
try {
  for (let run = 0; run < runs; ++run) {
    // A fresh page each time: its first calculation loads the chart and warms the module.
    const page = await Open(browser);
    results.native.push(Native(denseArgs));
    await Use(page, dense);
    const first = await Calculate(page);
    results.first.push(first.shown);
    results.firstViews.push(first.views);
    results.native.push(Native(denseArgs));
    const warm = await Calculate(page);
    results.warm.push(warm.shown);
    results.warmCompute.push(warm.compute);
    results.warmViews.push(warm.views);
    results.warmComplete.push(warm.complete);
    results.warmLongest.push(warm.longest);
    results.native.push(Native(denseArgs));
    await Use(page, large);
    const big = await Calculate(page);
    results.large.push(big.views);
    results.largeComplete.push(big.complete);
    results.largeLongest.push(big.longest);
    results.nativeEnglish.push(Native(englishArgs));
    await page.getByTestId('example').selectOption('english.inv');
    await page.locator('#chart-file-clear').click();
    await page.locator('#diacritics-file-clear').click();
    const english = await Calculate(page);
    results.englishShown.push(english.shown);
    results.englishViews.push(english.views);
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}

const native = Median(results.native);
const times = (ms) => `${(ms / native).toFixed(2)}×`;
const row = (what, value, target) => console.log(`| ${what} | ${value} | ${target} |`);
const ms = (value) => `${Math.round(value).toLocaleString('en')} ms`;
console.log(`Median of ${runs} runs each, Chromium ${browser.version()} headless, the same machine, interleaved.\n`);
console.log('| measurement | value | target |');
console.log('|---|---|---|');
row('dense 30 x 150, command line (whole process)', ms(native), '');
row('dense 30 x 150, page warm, computed in the worker', ms(Median(results.warmCompute)), '');
row('dense 30 x 150, page warm, click to the .stb ready', ms(Median(results.warm)), `≤ 2× (${times(Median(results.warm))})`);
row('dense 30 x 150, page warm, click to every view drawn', ms(Median(results.warmViews)), `≤ 4× (${times(Median(results.warmViews))})`);
row('dense 30 x 150, page warm, click to every other file ready', ms(Median(results.warmComplete)), `(${times(Median(results.warmComplete))})`);
row('dense 30 x 150, page warm, longest task (worst run)', ms(Math.max(...results.warmLongest)), '');
row('dense 30 x 150, first calculation, click to the .stb ready', ms(Median(results.first)), `≤ 4× (${times(Median(results.first))})`);
row('dense 30 x 150, first calculation, click to every view drawn', ms(Median(results.firstViews)), `(${times(Median(results.firstViews))})`);
row('dense 34 x 300, click to every view drawn (the heat map offered)', ms(Median(results.large)), '');
row('dense 34 x 300, click to every other file ready', ms(Median(results.largeComplete)), '');
row('dense 34 x 300, longest task (worst run)', ms(Math.max(...results.largeLongest)), '≤ 100 ms');
row('English, command line (whole process)', ms(Median(results.nativeEnglish)), '');
row('English, page, click to the result shown', ms(Median(results.englishShown)), '≤ 1,000 ms');
row('English, page, click to every view drawn', ms(Median(results.englishViews)), '');
const page = Gzipped(join(options.site, 'index.html'));
const wasm = Gzipped(join(options.site, 'tarnwick.wasm'));
row('served: index.html + tarnwick.wasm, gzip-compressed', `${((page + wasm) / 1024).toFixed(0)} KB (${(page / 1024).toFixed(0)} + ${(wasm / 1024).toFixed(0)})`, '');
row('from disk: index.html + tarnwick-wasm.js, raw', `${((statSync(join(options.site, 'index.html')).size + statSync(join(options.site, 'tarnwick-wasm.js')).size) / 1024).toFixed(0)} KB`, '');
