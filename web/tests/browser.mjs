// The page in headless Chromium (Debian's), driven by playwright-core, served
// from 127.0.0.1: the chart menu, the numbers of classes the core refuses, an
// example, your own three files dropped, a typed inventory, a dense run
// cancelled, a bad inventory's error list, the look-up, and the page opened
// from disk; every download is compared with the command line's file.
//
//   node web/tests/browser.mjs [--site build-web/site] [--program build/bin/tarnwick]
//                              [--screenshot docs/screenshots/web-page.png]
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { WriteDenseCase } from './dense.mjs';
import { Serve } from './serve.mjs';

const root = resolve(dirname(new URL(import.meta.url).pathname), '../..');
const options = { site: join(root, 'build-web/site'), program: join(root, 'build/bin/tarnwick'), screenshot: '' };
for (let i = 2; i + 1 < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = resolve(process.argv[i + 1]);

const scratch = mkdtempSync(join(tmpdir(), 'tarnwick-browser-'));
const tally = { passed: 0, failed: 0 };

function Check(what, ok, detail = '') {
  if (ok) ++tally.passed;
  else {
    ++tally.failed;
    console.log(`FAIL ${what}${detail ? `: ${detail}` : ''}`);
  }
}

// The command line's files for one inventory: {".sbs": bytes, ...}, and what it said on stderr.
function Native(inventory, tableArguments = [], cwd = dirname(inventory)) {
  const out = mkdtempSync(join(scratch, 'native-'));
  const run = spawnSync(options.program, ['calc', ...tableArguments, '--out-dir', out, '--matrix', '--pairs-csv', '--classes-tsv', '--summary-tsv', '--json', '--heatmap', basename(inventory)], { cwd, encoding: 'utf8' });
  const files = {};
  const stem = basename(inventory).replace(/\.inv$/i, '');
  for (const extension of ['.sbs', '.stb', '.csv', '.pairs.csv', '.classes.tsv', '.summary.tsv', '.json', '.svg']) {
    const path = join(out, stem + extension);
    if (existsSync(path)) files[extension] = readFileSync(path);
  }
  return { files, stderr: run.stderr, status: run.status };
}

const testIds = { '.sbs': 'download-sbs', '.stb': 'download-stb', '.csv': 'download-matrix-csv', '.pairs.csv': 'download-pairs-csv', '.classes.tsv': 'download-classes-tsv', '.summary.tsv': 'download-summary-tsv', '.json': 'download-json' };
// What each download is declared as.
const plainText = 'text/plain;charset=utf-8';
const csv = 'text/csv;charset=utf-8';
const tsv = 'text/tab-separated-values;charset=utf-8';
const mediaTypes = { '.sbs': plainText, '.stb': plainText, '.csv': csv, '.pairs.csv': csv, '.classes.tsv': tsv, '.summary.tsv': tsv, '.json': 'application/json' };

// Every download link's bytes and file name against the command line's files.
async function CheckDownloads(page, what, native) {
  for (const [extension, testId] of Object.entries(testIds)) {
    const link = page.getByTestId(testId);
    const { name, bytes, tag, type } = await link.evaluate(async (a) => {
      const response = await fetch(a.href);
      return { name: a.download, tag: a.tagName, type: response.headers.get('content-type'), bytes: Array.from(new Uint8Array(await response.arrayBuffer())) };
    });
    const expected = native.files[extension];
    Check(`${what} ${testId} is a link`, tag === 'A');
    Check(`${what} ${testId} names the file as the command line`, expected && name.endsWith(extension), name);
    Check(`${what} ${testId} bytes`, expected && Buffer.compare(Buffer.from(bytes), expected) === 0, `${bytes.length} bytes against ${expected?.length}`);
    Check(`${what} ${testId} is declared as ${mediaTypes[extension]}`, type === mediaTypes[extension], type);
  }
}

async function Calculate(page) {
  await page.getByTestId('calculate').click();
  await page.waitForFunction(() => document.body.dataset.state !== 'running', null, { timeout: 120000 });
  return page.evaluate(() => document.body.dataset.state);
}

async function Ready(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'ready', null, { timeout: 60000 });
}

// Files dropped on the drop zone, as a person drags them from a file manager.
async function Drop(page, files) {
  const payload = files.map((path) => ({ name: basename(path), bytes: readFileSync(path).toString('base64') }));
  await page.getByTestId('drop').evaluate((zone, dropped) => {
    const transfer = new DataTransfer();
    for (const file of dropped) {
      const bytes = Uint8Array.from(atob(file.bytes), (c) => c.charCodeAt(0));
      transfer.items.add(new File([bytes], file.name));
    }
    zone.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, payload);
  await page.getByTestId('drop').filter({ hasText: 'Took' }).waitFor();
}

const server = await Serve(options.site);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(error.message));
  const url = `http://127.0.0.1:${server.port}/`;

  await Ready(page, url);

  // The chart menu: every chart data/charts.txt names, in its order, from the
  // module; the default chosen; labelled, and moved through by keyboard.
  const listed = readFileSync(join(root, 'data/charts.txt'), 'utf8')
    .split('\n')
    .filter((line) => line.trim() && !line.startsWith('#'))
    .map((line) => line.split(/ +/)[0]);
  const menu = page.getByRole('combobox', { name: 'Feature chart' });
  const offered = await menu.locator('option').evaluateAll((items) => items.map((item) => item.value));
  Check('the chart menu offers every chart of data/charts.txt', listed.length > 1 && JSON.stringify(offered) === JSON.stringify(listed), `${offered} against ${listed}`);
  Check('the default chart is chosen', (await menu.inputValue()) === 'default', await menu.inputValue());
  await menu.focus();
  await page.keyboard.press('ArrowDown');
  Check('the arrow keys move through the charts', (await menu.inputValue()) === listed[1], await menu.inputValue());
  await page.keyboard.press('ArrowUp');

  // The most classes: what the core refuses is refused beside the field with
  // its sentence, nothing computed; typing clears it; the bound itself is taken.
  const maxClasses = page.getByTestId('max-classes');
  Check('the field starts at the core\'s default', (await maxClasses.inputValue()) === '10000000', await maxClasses.inputValue());
  const rule = '“Stop past this many classes” must be a whole number from 1 to 2147483647';
  for (const [typed, shown] of [['0', ', not 0'], ['-3', ', not -3'], ['2.5', ', not 2.5'], ['2147483648', ', not 2147483648'], ['', '']]) {
    await maxClasses.fill(typed);
    Check(`max classes ${JSON.stringify(typed)} is refused`, (await Calculate(page)) === 'refused');
    const problem = await page.getByTestId('max-classes-problem').textContent();
    Check(`max classes ${JSON.stringify(typed)} gets the core's sentence beside the field`, problem === rule + shown, problem);
    Check(`max classes ${JSON.stringify(typed)} marks the field`, (await maxClasses.getAttribute('aria-invalid')) === 'true' && (await maxClasses.evaluate((field) => document.activeElement === field)));
  }
  Check('the field is described by its problem', (await maxClasses.getAttribute('aria-describedby')) === 'max-classes-problem');
  await maxClasses.fill('2147483647');
  Check('typing clears the problem', (await page.getByTestId('max-classes-problem').textContent()) === '' && (await maxClasses.getAttribute('aria-invalid')) === null);

  // An example with the bundled PHOIBLE chart, at the bound.
  await page.getByTestId('example').selectOption('spanish.inv');
  await page.getByTestId('chart').selectOption('phoible');
  Check('spanish computed', (await Calculate(page)) === 'done');
  const spanish = Native(join(root, 'data/examples/spanish.inv'), ['--chart', 'phoible']);
  await CheckDownloads(page, 'spanish with phoible', spanish);

  // The class browser's filters against the command line's class table.
  const members = new Map();
  const [header, ...classRows] = spanish.files['.classes.tsv'].toString('utf8').trim().split('\n');
  const columns = header.split('\t');
  const [classAt, memberAt] = [columns.indexOf('class'), columns.indexOf('member')];
  for (const line of classRows) {
    const fields = line.split('\t');
    const [number, member] = [fields[classAt], fields[memberAt]];
    if (!members.has(number)) members.set(number, new Set());
    members.get(number).add(member);
  }
  const holding = (test) => [...members.values()].filter(test).length;
  const filters = [
    ['holding', (m) => m.has('p')],
    ['both', (m) => m.has('p') && m.has('b')],
    ['one', (m) => m.has('p') !== m.has('b')],
    ['neither', (m) => !m.has('p') && !m.has('b')],
  ];
  await page.getByTestId('class-filter').selectOption('both');
  await page.getByTestId('class-phone-a').selectOption({ label: 'p' });
  await page.getByTestId('class-phone-b').selectOption({ label: 'b' });
  for (const [filter, test] of filters) {
    await page.getByTestId('class-filter').selectOption(filter);
    const expected = `${holding(test).toLocaleString('en')} classes of`;
    await page.locator('#class-count', { hasText: expected }).waitFor({ timeout: 10000 }).catch(() => {});
    Check(`the class filter ${filter} keeps the classes the class table gives`, (await page.locator('#class-count').textContent()).startsWith(expected), await page.locator('#class-count').textContent());
  }
  await page.getByTestId('class-filter').selectOption('all');
  await page.locator('#class-count', { hasText: `${members.size.toLocaleString('en')} classes of` }).waitFor({ timeout: 10000 });

  // The pairs sorted by similarity, highest first, as the pair table orders them.
  const pairRows = spanish.files['.pairs.csv'].toString('utf8').trim().split('\r\n').slice(1).map((line) => line.split(','));
  const highest = Math.max(...pairRows.map((row) => Number(row[4])));
  const firstRow = await page.getByTestId('pairs').locator('tbody tr').first().locator('td').allTextContents();
  Check('the pairs come most similar first', Number(firstRow[4]) === highest, `${firstRow} against ${highest}`);
  await page.getByTestId('pairs').getByRole('button', { name: 'similarity' }).click();
  const lowest = pairRows.filter((row) => row[4] !== 'NaN').reduce((low, row) => Math.min(low, Number(row[4])), Infinity);
  const reversed = await page.getByTestId('pairs').locator('tbody tr').first().locator('td').allTextContents();
  Check('sorting again puts the least similar first', Number(reversed[4]) === lowest, `${reversed} against ${lowest}`);
  // The heat map: the core's picture (its download the command line's file),
  // its squares painted, their pairs read under the pointer and from the keyboard.
  const svgLink = await page.getByTestId('download-svg').evaluate(async (a) => ({ name: a.download, bytes: Array.from(new Uint8Array(await (await fetch(a.href)).arrayBuffer())) }));
  Check('the heat map downloads as the command line writes it', svgLink.name === 'spanish.svg' && Buffer.compare(Buffer.from(svgLink.bytes), spanish.files['.svg']) === 0, `${svgLink.name}, ${svgLink.bytes.length} bytes`);
  const drawn = await page.getByTestId('heatmap').evaluate((box) => {
    const canvas = box.querySelector('svg foreignObject canvas');
    return { labels: box.querySelectorAll('svg text.row').length, width: canvas?.width ?? 0, shown: canvas?.getBoundingClientRect().width ?? 0 };
  });
  Check('the heat map shows its squares and labels', drawn.labels === 24 && drawn.width > 0 && drawn.shown > 0, JSON.stringify(drawn));
  // The middle of the square of the first row's second phone, from the place the squares take in the picture.
  const square = await page.getByTestId('heatmap').evaluate((box) => {
    box.scrollIntoView({ block: 'center' });
    const area = box.querySelector('svg foreignObject');
    const [x, y, width, height] = ['x', 'y', 'width', 'height'].map((name) => Number(area.getAttribute(name)));
    const rows = box.querySelectorAll('svg text.row').length;
    const point = new DOMPoint(x + (1.5 * width) / rows, y + (0.5 * height) / rows).matrixTransform(box.querySelector('svg').getScreenCTM());
    return { x: point.x, y: point.y };
  });
  await page.mouse.move(square.x, square.y);
  Check('pointing at a square reads its pair', /^p b \d+\/\d+ = /.test(await page.getByTestId('hovered').textContent()), await page.getByTestId('hovered').textContent());
  await page.getByTestId('heatmap').focus();
  await page.keyboard.press('ArrowDown');
  Check('the arrow keys put the map\'s cursor on its first square', /^p p \d+\/\d+ = 1$/.test(await page.getByTestId('hovered').textContent()), await page.getByTestId('hovered').textContent());
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  Check('the arrow keys move the map\'s cursor a square at a time', /^b t̪ \d+\/\d+ = /.test(await page.getByTestId('hovered').textContent()), await page.getByTestId('hovered').textContent());
  Check('every class is listed', (await page.locator('#class-count').textContent()).startsWith((await page.evaluate(() => document.getElementById('summary').textContent)).match(/, ([\d,]+) classes/)[1]));

  // Your own three files, dropped: the PHOIBLE tables named as files, with the Hawaiian example.
  await page.getByTestId('chart').selectOption('default');
  await Drop(page, [join(root, 'data/phoible/OLDFEAT.TXT'), join(root, 'data/phoible/DIACRITICS.TXT'), join(root, 'data/examples/hawaiian.inv')]);
  Check('dropped files computed', (await Calculate(page)) === 'done');
  const phoibleFiles = ['--features', join(root, 'data/phoible/OLDFEAT.TXT'), '--diacritics', join(root, 'data/phoible/DIACRITICS.TXT')];
  await CheckDownloads(page, 'dropped hawaiian', Native(join(root, 'data/examples/hawaiian.inv'), phoibleFiles));

  // The same through the file choosers.
  await page.getByTestId('chart-file').setInputFiles(join(root, 'data/phoible/OLDFEAT.TXT'));
  await page.getByTestId('diacritics-file').setInputFiles(join(root, 'data/phoible/DIACRITICS.TXT'));
  await page.getByTestId('inventory-file').setInputFiles(join(root, 'data/examples/turkish.inv'));
  Check('chosen files computed', (await Calculate(page)) === 'done');
  await CheckDownloads(page, 'chosen turkish', Native(join(root, 'data/examples/turkish.inv'), phoibleFiles));
  // Other tables of the same names: read anew, not taken for the last ones.
  await page.getByTestId('chart-file').setInputFiles(join(root, 'data/OLDFEAT.TXT'));
  await page.getByTestId('diacritics-file').setInputFiles(join(root, 'data/DIACRITICS.TXT'));
  Check('other chosen tables computed', (await Calculate(page)) === 'done');
  await CheckDownloads(page, 'turkish with tables of the same names', Native(join(root, 'data/examples/turkish.inv'), ['--features', join(root, 'data/OLDFEAT.TXT'), '--diacritics', join(root, 'data/DIACRITICS.TXT')]));
  await page.locator('#chart-file-clear').click();
  await page.locator('#diacritics-file-clear').click();

  // A typed inventory, with two symbols that can't be used.
  const typed = 'p\nt\nk\nb\nd\nɡ\nq̃x\nm\nn\n€\na\ni\nu\nNoMorePhones\n';
  await page.getByTestId('inventory-text').fill(typed);
  await page.getByTestId('inventory-name').fill('typed.inv');
  Check('typed inventory computed', (await Calculate(page)) === 'done');
  writeFileSync(join(scratch, 'typed.inv'), typed);
  const typedNative = Native(join(scratch, 'typed.inv'));
  await CheckDownloads(page, 'typed', typedNative);
  // The page names a character by its code alone (U+0078), the command line adds its name.
  const expectedLines = typedNative.stderr
    .split('\n')
    .filter((line) => line.includes("can't be used"))
    .map((line) => line.replace(/(U\+[0-9A-F]{4,6})(?: [A-Z0-9-]+)+/g, '$1'));
  const shownLines = (await page.getByTestId('unusable-lines').textContent()).split('\n');
  Check('the unusable symbols read as the command line reports them', expectedLines.length === 2 && JSON.stringify(shownLines) === JSON.stringify(expectedLines), `${JSON.stringify(shownLines)} against ${JSON.stringify(expectedLines)}`);
  Check('the unusable table has a row a symbol', (await page.getByTestId('unusable').locator('tbody tr').count()) === 2);

  // The look-up: p t k are the voiceless stops here; p m are no class.
  const pick = async (symbols) => {
    await page.locator('#clear-phones').click();
    for (const symbol of symbols) await page.locator('#phone-picker button', { hasText: new RegExp(`^${symbol}$`) }).click();
  };
  await pick(['p', 't', 'k']);
  // Each answer is awaited by the phones it names, not one about fewer picked so far.
  const answerAbout = async (phones) => {
    const answer = page.getByTestId('phone-answer').filter({ hasText: `${phones} ` });
    await answer.waitFor();
    return answer.textContent();
  };
  const ptk = await answerAbout('p t k');
  Check('p t k form a natural class', ptk.includes('p t k form a natural class'), ptk);
  await pick(['p', 'm']);
  const pm = await answerAbout('p m');
  Check('p m are not a natural class, and the smallest class holding them adds phones', pm.includes('p m are not a natural class') && /it adds \S/.test(pm), pm);
  await page.locator('select[data-feature="voice"]').selectOption({ label: '+' });
  await page.getByTestId('value-answer').filter({ hasText: 'picks out' }).waitFor();
  Check('+voice picks out the voiced phones', (await page.getByTestId('value-answer').textContent()).startsWith('[+voice] picks out b d ɡ m n a i u.'));

  // An inventory none of whose symbols can be used: an error, and the list.
  await page.getByTestId('inventory-text').fill('€\nq̃x\nNoMorePhones\n');
  await page.getByTestId('inventory-name').fill('bad.inv');
  Check('a bad inventory is not computed', (await Calculate(page)) === 'failed');
  Check('the error says why', (await page.getByTestId('error').textContent()) === "bad.inv: not computed: none of its 2 symbols can be used as a phone");
  Check('the error list names both symbols', (await page.getByTestId('unusable').locator('tbody tr').count()) === 2);

  // A chart of your own that is cut short: the core's message, nothing computed.
  writeFileSync(join(scratch, 'OLDFEAT.TXT'), 'voice,nasal,NoMoreFeatures\r\np,,-,-,\r\n');
  await page.getByTestId('chart-file').setInputFiles(join(scratch, 'OLDFEAT.TXT'));
  Check('a chart cut short is not computed', (await Calculate(page)) === 'failed');
  const cutShort = spawnSync(options.program, ['check', '--features', join(scratch, 'OLDFEAT.TXT')], { encoding: 'utf8' });
  Check('the error names the chart and its last line', /^OLDFEAT\.TXT line \d+: .*NoMoreSegments/.test(await page.getByTestId('error').textContent()), `${await page.getByTestId('error').textContent()} (check says: ${cutShort.stdout.trim()})`);
  await page.locator('#chart-file-clear').click();

  // A dense run, cancelled while it searches; the page computes again afterwards.
  const dense = WriteDenseCase(mkdtempSync(join(scratch, 'dense-')), 34, 200);
  await Drop(page, [dense.features, dense.diacritics, dense.inventory]);
  await page.getByTestId('calculate').click();
  await page.getByTestId('progress').filter({ hasText: 'Searching' }).waitFor({ timeout: 60000 });
  const cancelledAt = Date.now();
  await page.getByTestId('cancel').click();
  await page.getByTestId('progress').filter({ hasText: 'Cancelled' }).waitFor({ timeout: 5000 });
  Check('Cancel stops at once', Date.now() - cancelledAt < 1000, `${Date.now() - cancelledAt} ms`);
  await page.locator('#chart-file-clear').click();
  await page.locator('#diacritics-file-clear').click();
  await page.waitForFunction(() => !document.getElementById('calculate').disabled);
  await page.getByTestId('example').selectOption('english.inv');
  Check('english computed after a cancel', (await Calculate(page)) === 'done');
  await CheckDownloads(page, 'english after a cancel', Native(join(root, 'data/examples/english.inv')));

  if (options.screenshot) {
    await page.getByTestId('example').selectOption('spanish.inv');
    await Calculate(page);
    await page.locator('#clustered').check();
    await pick(['p', 't̪', 'k']);
    await page.setViewportSize({ width: 1280, height: 1000 });
    await page.locator('#lookup').scrollIntoViewIfNeeded();
    await page.screenshot({ path: options.screenshot, fullPage: false });
  }

  // From disk: the page alone, without a server.
  const fromDisk = await context.newPage();
  fromDisk.on('pageerror', (error) => pageErrors.push(`file://: ${error.message}`));
  await Ready(fromDisk, pathToFileURL(join(options.site, 'index.html')).href);
  Check('the page computes opened from disk', (await Calculate(fromDisk)) === 'done');
  await CheckDownloads(fromDisk, 'english from disk', Native(join(root, 'data/examples/english.inv')));

  Check('no script error', pageErrors.length === 0, pageErrors.join('; '));
} finally {
  await browser.close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}
console.log(`${tally.passed} passed, ${tally.failed} failed`);
process.exit(tally.failed === 0 ? 0 : 1);
