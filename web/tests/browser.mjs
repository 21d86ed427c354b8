// The page in headless Chromium (Debian's), driven by playwright-core, served
// from 127.0.0.1: the chart menu, the numbers of classes the core refuses, an
// example, your own three files dropped, a typed inventory, a dense run
// cancelled, a bad inventory's error list, the look-up, and the page opened
// from disk; every download is compared with the command line's file.
//
//   node web/tests/browser.mjs [--site build-web/site] [--program build/bin/tarnwick]
//                              [--screenshot docs/screenshots/web-page.png]
import { spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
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

// Steps that stop at their first failure, counted as one, and let the rest go on.
async function Section(what, steps) {
  try {
    await steps();
  } catch (error) {
    Check(`${what} ran to its end`, false, error.message.split('\n')[0]);
  }
}

async function Calculate(page) {
  await page.getByTestId('calculate').click();
  await page.waitForFunction(() => document.body.dataset.state !== 'running', null, { timeout: 120000 });
  return page.evaluate(() => document.body.dataset.state);
}

// Long text put in the inventory box at once, as a paste puts it.
async function Paste(page, text) {
  await page.getByTestId('inventory-text').evaluate((box, pasted) => {
    box.value = pasted;
    box.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste' }));
  }, text);
}

// Nothing of a result is on screen: every part hidden, every view empty.
async function ResultsGone(page) {
  return page.evaluate(() => {
    const parts = ['results', 'problems', 'downloads', 'lookup', 'heatmap-section', 'classes-section', 'pairs-section', 'features-section', 'glossary-section', 'files-section'];
    const empty = ['classes', 'phone-picker', 'download-list', 'heatmap', 'features', 'sbs-text'];
    return parts.every((id) => document.getElementById(id).hidden) && empty.every((id) => document.getElementById(id).textContent.trim() === '');
  });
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

  // The report and the table to read: their first 400 lines as written, and how many there are.
  for (const [extension, what] of [['.sbs', 'Class report'], ['.stb', 'Similarity table']]) {
    const lines = spanish.files[extension].toString('utf8').split('\r\n').slice(0, -1);
    const at = extension.slice(1);
    const shown = await page.locator(`#${at}-text`).textContent();
    const summary = await page.locator(`#${at}-summary`).textContent();
    Check(`the ${what.toLowerCase()} shows its first lines as written`, shown === lines.slice(0, 400).join('\n'), `${shown.split('\n').length} lines shown of ${lines.length}`);
    Check(`the ${what.toLowerCase()} says how many lines it has`, summary === `${what} (${lines.length.toLocaleString('en')} lines${lines.length > 400 ? '; the first 400 shown, download it for the rest' : ''})`, summary);
  }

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
  await Section('the heat map', async () => {
    const svgLink = await page.getByTestId('download-svg').evaluate(async (a) => ({ name: a.download, bytes: Array.from(new Uint8Array(await (await fetch(a.href)).arrayBuffer())) }));
    Check('the heat map downloads as the command line writes it', svgLink.name === 'spanish.svg' && Buffer.compare(Buffer.from(svgLink.bytes), spanish.files['.svg']) === 0, `${svgLink.name}, ${svgLink.bytes.length} bytes`);
    const drawn = await page.getByTestId('heatmap').evaluate((box) => {
      const canvas = box.querySelector('svg foreignObject canvas');
      return { labels: box.querySelectorAll('svg text.row').length, width: canvas?.width ?? 0, shown: canvas?.getBoundingClientRect().width ?? 0 };
    });
    Check('the heat map shows its squares and labels', drawn.labels === 24 && drawn.width > 0 && drawn.shown > 0, JSON.stringify(drawn));
    // Each square in its own colour: the middle pixel of every square against the fill the picture gives it.
    const fills = [...spanish.files['.svg'].toString('utf8').matchAll(/<rect [^\n]*fill="(#[0-9a-f]{6})"[^\n]*data-shared=/g)].map((found) => found[1]);
    const painted = await page.getByTestId('heatmap').evaluate((box) => {
      const canvas = box.querySelector('canvas');
      const copy = new OffscreenCanvas(canvas.width, canvas.height).getContext('2d');
      copy.drawImage(canvas, 0, 0);
      const rows = box.querySelectorAll('svg text.row').length;
      const side = canvas.width / rows;
      const colours = [];
      for (let r = 0; r < rows; ++r)
        for (let c = 0; c < rows; ++c) {
          const [red, green, blue] = copy.getImageData(Math.floor((c + 0.5) * side), Math.floor((r + 0.5) * side), 1, 1).data;
          colours.push('#' + [red, green, blue].map((v) => v.toString(16).padStart(2, '0')).join(''));
        }
      return colours;
    });
    const wrong = painted.map((colour, k) => [k, colour, fills[k]]).filter(([, colour, fill]) => colour !== fill);
    Check('each square is painted in the picture\'s colour', fills.length === 24 * 24 && wrong.length === 0, JSON.stringify(wrong.slice(0, 3)));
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
    // In clustered order: drawn again, and downloaded as the command line's --cluster writes it.
    const before = await page.getByTestId('download-svg').getAttribute('href');
    await page.getByTestId('clustered').check();
    await page.waitForFunction((earlier) => document.querySelector('[data-testid="download-svg"]').getAttribute('href') !== earlier, before, { timeout: 30000 });
    const clusteredOut = mkdtempSync(join(scratch, 'clustered-'));
    spawnSync(options.program, ['calc', '--chart', 'phoible', '--heatmap', '--cluster', '--quiet', '--out-dir', clusteredOut, join(root, 'data/examples/spanish.inv')]);
    const clustered = await page.getByTestId('download-svg').evaluate(async (a) => Array.from(new Uint8Array(await (await fetch(a.href)).arrayBuffer())));
    Check('the clustered heat map downloads as the command line writes it', Buffer.compare(Buffer.from(clustered), readFileSync(join(clusteredOut, 'spanish.svg'))) === 0, `${clustered.length} bytes`);
    await page.getByTestId('heatmap').focus();
    await page.keyboard.press('Home');
    Check('the clustered heat map reads out its squares', /^\S+ \S+ \d+\/\d+ = [\d.]+$/.test(await page.getByTestId('hovered').textContent()), await page.getByTestId('hovered').textContent());
    await page.getByTestId('clustered').uncheck();
  });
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

  // A result on screen is of the inputs shown: inputs changed after it mark
  // it as the earlier inputs', and it still answers; a new calculation takes
  // it away at once, and Cancel leaves none of it behind.
  const dense = WriteDenseCase(mkdtempSync(join(scratch, 'dense-')), 34, 200);
  await Section('a result of the inputs shown', async () => {
    await page.getByTestId('example').selectOption('english.inv');
    Check('english computed', (await Calculate(page)) === 'done');
    Check('a fresh result is not marked', await page.getByTestId('stale').isHidden());
    await page.getByTestId('inventory-text').fill('p\nt\nk\nNoMorePhones\n');
    Check('a result whose inputs changed is marked as the earlier inputs\'', await page.getByTestId('stale').isVisible());
    await pick(['p', 't', 'k']);
    Check('a marked result still answers the look-up', (await answerAbout('p t k')).includes('form a natural class'));
    await Drop(page, [dense.features, dense.diacritics, dense.inventory]);
    await page.getByTestId('calculate').click();
    await page.getByTestId('progress').filter({ hasText: 'Searching' }).waitFor({ timeout: 60000 });
    Check('a new calculation takes the last result away', await ResultsGone(page));
    const cancelledAt = Date.now();
    await page.getByTestId('cancel').click();
    await page.getByTestId('progress').filter({ hasText: 'Cancelled' }).waitFor({ timeout: 5000 });
    Check('Cancel stops at once', Date.now() - cancelledAt < 1000, `${Date.now() - cancelledAt} ms`);
    Check('Cancel leaves no result behind', await ResultsGone(page));
    Check('Cancel enables Calculate again', (await page.getByTestId('calculate').isEnabled()) && (await page.getByTestId('cancel').isDisabled()));
    await page.locator('#chart-file-clear').click();
    await page.locator('#diacritics-file-clear').click();
    await page.waitForFunction(() => !document.getElementById('calculate').disabled);
    await page.getByTestId('example').selectOption('english.inv');
    Check('english computed after a cancel', (await Calculate(page)) === 'done');
    await CheckDownloads(page, 'english after a cancel', Native(join(root, 'data/examples/english.inv')));
  });

  // After Calculate, pressed with Enter, focus and the view go to the results.
  await Section('focus after Calculate', async () => {
    await page.getByTestId('calculate').focus();
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.state === 'done', null, { timeout: 60000 });
    Check('the heading of the results has the focus', await page.evaluate(() => document.activeElement?.id === 'results-heading'));
    Check('the results are in view', await page.locator('#results-heading').evaluate((heading) => {
      const box = heading.getBoundingClientRect();
      return box.top >= -1 && box.bottom <= innerHeight;
    }));
  });

  // The feature names explained beside the look-up's values and in the glossary.
  await Section('the glosses', async () => {
    Check('the look-up glosses a feature beside its values', (await page.locator('label[for="value-6"]').textContent()) === 'delrel: delayed release', await page.locator('label[for="value-6"]').textContent());
    const glossary = await page.getByTestId('glossary').evaluate((list) => Object.fromEntries([...list.querySelectorAll('dt')].map((term) => [term.textContent, term.nextElementSibling.textContent])));
    Check('the glossary explains every feature of the chart', Object.keys(glossary).length === 28 && glossary.delrel === 'delayed release' && glossary.spreadgl.startsWith('spread glottis'), JSON.stringify(glossary));
    Check('the feature table\'s heads carry the glosses', (await page.getByTestId('features').locator('th abbr', { hasText: /^delrel$/ }).getAttribute('title')) === 'delayed release');
  });

  // The keyboard: the phones are one stop of Tab, moved through with the
  // arrows; every scrolling area can be reached.
  await Section('the keyboard', async () => {
    await page.locator('#phone-picker button').first().focus();
    await page.keyboard.press('ArrowRight');
    Check('the arrow keys move to the next phone', await page.evaluate(() => document.activeElement?.dataset.phone === '2'));
    await page.keyboard.press('Tab');
    Check('Tab leaves the phones at once', await page.evaluate(() => document.activeElement?.id === 'clear-phones'));
    // Every part laid out, in sight or not, so that each area's size is known.
    const allShown = await page.addStyleTag({ content: 'main > section { content-visibility: visible !important; }' });
    const unreachable = await page.evaluate(() =>
      [...document.querySelectorAll('main *')]
        .filter((box) => !box.closest('[hidden]') && /auto|scroll/.test(getComputedStyle(box).overflowY + getComputedStyle(box).overflowX) && (box.scrollHeight > box.clientHeight || box.scrollWidth > box.clientWidth))
        .filter((box) => box.tabIndex < 0)
        .map((box) => box.id || box.className),
    );
    Check('every scrolling area is reached by Tab', unreachable.length === 0, unreachable.join(', '));
    await allShown.evaluate((style) => style.remove());
  });

  // axe-core finds nothing serious once the results are open.
  await Section('axe-core', async () => {
    await page.locator('details').evaluateAll((all) => all.forEach((details) => (details.open = true)));
    const laidOut = await page.addStyleTag({ content: 'main > section { content-visibility: visible !important; }' });
    await page.addScriptTag({ path: join(root, 'web/node_modules/axe-core/axe.min.js') });
    const findings = await page.evaluate(async () => (await window.axe.run(document)).violations.filter((v) => v.impact === 'serious' || v.impact === 'critical').map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`));
    await laidOut.evaluate((style) => style.remove());
    Check('axe finds nothing serious or critical with the results open', findings.length === 0, findings.join('; '));
  });

  // Wording a person without the command line understands.
  Check('the page speaks no command-line options', !(await page.locator('footer').textContent()).includes('--'));

  // A name given with an inventory goes with it: text put in place of the
  // example is computed, and its files named, as an inventory of its own.
  await Section('names', async () => {
    const greek = 'p\nt\nk\nb\nd\nɡ\nf\nθ\nx\nv\nð\nɣ\ns\nz\nm\nn\nl\nr\ni\ne\na\no\nu\nNoMorePhones\n';
    await page.getByTestId('example').selectOption('english.inv');
    await page.getByTestId('inventory-text').fill(greek);
    Check('an inventory typed over an example computed', (await Calculate(page)) === 'done');
    Check('the summary names the inventory computed, not the example', (await page.getByTestId('summary').textContent()).startsWith('inventory.inv: 23 phones'), await page.getByTestId('summary').textContent());
    writeFileSync(join(scratch, 'inventory.inv'), greek);
    await CheckDownloads(page, 'typed over an example', Native(join(scratch, 'inventory.inv')));
  });

  // Files in other encodings are shown as the core reads them, so that an
  // edit keeps their symbols: Windows-1252, and UTF-16 with its byte-order mark.
  await Section('encodings', async () => {
    const special = 'p t k b d g f s ç ð æ ø œ m n l r i a u'.split(' ');
    const cp1252 = { ç: 0xe7, ð: 0xf0, æ: 0xe6, ø: 0xf8, œ: 0x9c };
    const legacy = Buffer.from(special.flatMap((symbol) => [...(cp1252[symbol] ? [cp1252[symbol]] : Buffer.from(symbol)), 13, 10]));
    writeFileSync(join(scratch, 'legacy.inv'), legacy);
    await page.getByTestId('inventory-file').setInputFiles(join(scratch, 'legacy.inv'));
    await page.waitForFunction(() => document.getElementById('inventory-text').value.includes('œ'), null, { timeout: 10000 }).catch(() => {});
    const shownLegacy = await page.getByTestId('inventory-text').inputValue();
    Check('a Windows-1252 file is shown as the core reads it', shownLegacy.replace(/\r/g, '') === special.join('\n') + '\n', JSON.stringify(shownLegacy));
    Check('a Windows-1252 file computed', (await Calculate(page)) === 'done');
    await CheckDownloads(page, 'windows-1252', Native(join(scratch, 'legacy.inv')));
    const asGiven = (await page.getByTestId('summary').textContent()).match(/: (\d+ phones, [\d,]+ classes)/)?.[1];
    await page.getByTestId('inventory-text').fill(shownLegacy + 'NoMorePhones\n');
    Check('the Windows-1252 file edited computed', (await Calculate(page)) === 'done');
    const edited = await page.getByTestId('summary').textContent();
    Check('an edit keeps the file\'s symbols', asGiven === '20 phones, ' + asGiven.split(', ')[1] && edited.startsWith(`inventory.inv: ${asGiven} (`), `${asGiven} / ${edited}`);
    writeFileSync(join(scratch, 'utf16.inv'), Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from('p\r\nç\r\nœ\r\n', 'utf16le')]));
    await page.getByTestId('inventory-file').setInputFiles(join(scratch, 'utf16.inv'));
    await page.waitForFunction(() => document.getElementById('inventory-text').value.includes('œ'), null, { timeout: 10000 }).catch(() => {});
    Check('a UTF-16 file is shown as text, without NULs', (await page.getByTestId('inventory-text').inputValue()) === 'p\nç\nœ\n', JSON.stringify(await page.getByTestId('inventory-text').inputValue()));
  });

  // A chart or a diacritic table put where the inventory goes is recognised:
  // a file is taken as what it is, text is refused with the reason.
  await Section('tables as the inventory', async () => {
    await page.getByTestId('inventory-file').setInputFiles(join(root, 'data/phoible/OLDFEAT.TXT'));
    await page.locator('#inventory-file-chosen', { hasText: 'feature chart' }).waitFor({ timeout: 10000 }).catch(() => {});
    Check('a chart chosen as the inventory is taken as the chart', (await page.locator('#chart-file-chosen').textContent()) === 'Using OLDFEAT.TXT' && (await page.locator('#inventory-file-chosen').textContent()).includes('is a feature chart, not an inventory'), await page.locator('#inventory-file-chosen').textContent());
    Check('the inventory box keeps its inventory', (await page.getByTestId('inventory-text').inputValue()).startsWith('p\nç'));
    await page.locator('#chart-file-clear').click();
    for (const [table, what] of [['data/OLDFEAT.TXT', 'feature chart'], ['data/DIACRITICS.TXT', 'diacritic table']]) {
      await Paste(page, readFileSync(join(root, table), 'utf8'));
      Check(`a ${what} typed as the inventory is refused`, (await Calculate(page)) === 'refused');
      Check(`the refusal names the ${what}`, (await page.getByTestId('error').textContent()).startsWith(`The inventory box holds a ${what}, not an inventory`), await page.getByTestId('error').textContent());
    }
  });

  // No phone, one phone, one class: said plainly, and counted in the singular.
  await Section('counts', async () => {
    const counts = [
      ['an empty file', 'empty.inv', '', /^empty\.inv has no phones: it is empty/, /the inventory has no phones/],
      ['only the list\'s end', 'end.inv', 'NoMorePhones\r\n', /^end\.inv has no phones/, /the inventory has no phones/],
      ['one phone', 'one.inv', 'p\r\nNoMorePhones\r\n', /^one\.inv: 1 phone, \d+ classes/, /: 1 phone, [\d,]+ classes\.$/],
    ];
    for (const [what, name, text, summary, done] of counts) {
      writeFileSync(join(scratch, name), text);
      await page.getByTestId('inventory-file').setInputFiles(join(scratch, name));
      await page.waitForFunction((given) => document.getElementById('inventory-name').value === given, name);
      Check(`${what} computed`, (await Calculate(page)) === 'done');
      const said = [await page.getByTestId('summary').textContent(), await page.getByTestId('progress').textContent()];
      Check(`${what} is said plainly`, summary.test(said[0]) && done.test(said[1]), said.join(' / '));
    }
    await page.getByTestId('example').selectOption('english.inv');
    await maxClasses.fill('1');
    Check('a limit of one class stops the search', (await Calculate(page)) === 'failed');
    Check('the limit\'s sentence counts one class in the singular', (await page.getByTestId('error').textContent()).includes('more than 1 natural class and stopped'), await page.getByTestId('error').textContent());
    await maxClasses.fill('10000000');
  });

  // A link that opens the page on the same inputs, computing the same files:
  // a bundled chart, then tables of your own; too large a one is said so.
  await Section('shared links', async () => {
    const linkCases = [
      ['spanish with the phoible chart', async () => {
        await page.getByTestId('example').selectOption('spanish.inv');
        await page.getByTestId('chart').selectOption('phoible');
      }, spanish],
      ['hawaiian with tables of your own', async () => {
        await page.getByTestId('chart').selectOption('default');
        await Drop(page, [join(root, 'data/phoible/OLDFEAT.TXT'), join(root, 'data/phoible/DIACRITICS.TXT'), join(root, 'data/examples/hawaiian.inv')]);
      }, Native(join(root, 'data/examples/hawaiian.inv'), phoibleFiles)],
    ];
    for (const [what, give, native] of linkCases) {
      await give();
      Check(`${what} computed`, (await Calculate(page)) === 'done');
      const link = await page.getByTestId('share-link').getAttribute('href');
      Check(`${what}: the link is the whole address`, link?.startsWith(`${url}#inputs=`), link);
      const opened = await context.newPage();
      opened.on('pageerror', (error) => pageErrors.push(`shared link: ${error.message}`));
      await Ready(opened, link);
      Check(`${what}: the link opens on the same inputs`, (await opened.getByTestId('inventory-name').inputValue()) === (await page.getByTestId('inventory-name').inputValue()) && (await opened.getByTestId('inventory-text').inputValue()) === (await page.getByTestId('inventory-text').inputValue()));
      Check(`${what}: the link computes`, (await Calculate(opened)) === 'done');
      await CheckDownloads(opened, `${what} from its link`, native);
      await opened.close();
    }
    await page.locator('#chart-file-clear').click();
    await page.locator('#diacritics-file-clear').click();
    Check('the page says a link sends nothing to a server', (await page.locator('#share').textContent()).includes('never send that part of a link to a server'));
    // Text after the list's end is read by nobody, and makes the link long.
    const noise = Array.from({ length: 40000 }, (_, i) => ((i * 7919) % 65521).toString(36)).join(' ');
    await Paste(page, `p\nt\nk\nNoMorePhones\n${noise}\n`);
    Check('a long inventory computed', (await Calculate(page)) === 'done');
    Check('too long a link is refused with its length', /^These inputs are too large for a link \([\d,]+ characters; a link holds at most 65,536\)/.test(await page.getByTestId('share-problem').textContent()) && (await page.getByTestId('share-link').getAttribute('href')) === null, await page.getByTestId('share-problem').textContent());
  });

  // A large inventory's heat map waits to be asked for; drawn, it reads out as any other.
  await Section('a large heat map', async () => {
    const wide = WriteDenseCase(mkdtempSync(join(scratch, 'wide-')), 8, 210);
    await Drop(page, [wide.features, wide.diacritics, wide.inventory]);
    Check('a wide inventory computed', (await Calculate(page)) === 'done');
    Check('its heat map is offered, not drawn', (await page.getByTestId('heatmap-notice').isVisible()) && (await page.getByTestId('heatmap').locator('canvas').count()) === 0 && (await page.getByTestId('heatmap-notice').textContent()).includes('44,100 squares'));
    Check('its heat map can be downloaded all the same', (await page.getByTestId('download-svg').getAttribute('download')) === 'dense8x210.svg');
    await page.getByTestId('draw-heatmap').click();
    await page.getByTestId('heatmap').locator('canvas').waitFor({ timeout: 30000 });
    await page.getByTestId('heatmap').focus();
    await page.keyboard.press('End');
    Check('the heat map drawn on request reads out', /^s0 s209 \d+\/\d+ = /.test(await page.getByTestId('hovered').textContent()), await page.getByTestId('hovered').textContent());
  });

  // Cancel while the views are drawn: the page answers, and nothing stays.
  await Section('Cancel while drawing', async () => {
    await Drop(page, [dense.features, dense.diacritics, dense.inventory]);
    await page.getByTestId('calculate').click();
    await page.waitForFunction(() => document.body.dataset.stage === 'drawing', null, { timeout: 120000, polling: 50 });
    Check('the files can be downloaded while the views are drawn', (await page.getByTestId('download-stb').getAttribute('href'))?.startsWith('blob:'));
    await page.getByTestId('cancel').click({ timeout: 5000 });
    Check('Cancel works while the views are drawn', (await page.evaluate(() => document.body.dataset.state)) === 'cancelled' && (await ResultsGone(page)));
    await page.locator('#chart-file-clear').click();
    await page.locator('#diacritics-file-clear').click();
  });

  // A failure once the result has come (the worker out of memory, say) ends
  // the calculation with its message, takes the result away and enables the
  // buttons again; nothing is left unhandled.
  await Section('a failure', async () => {
    const failing = await context.newPage();
    const failingErrors = [];
    failing.on('pageerror', (error) => failingErrors.push(error.message));
    await failing.addInitScript(() => {
      const Real = window.Worker;
      window.Worker = class extends Real {
        constructor(...args) {
          super(...args);
          this.addEventListener('message', (event) => {
            if (event.data?.type !== 'piece' || event.data.piece.kind !== 'views') return;
            event.stopImmediatePropagation();
            this.dispatchEvent(new ErrorEvent('error', { message: 'std::bad_alloc', cancelable: true }));
          });
        }
      };
    });
    await Ready(failing, url);
    Check('a worker failing after the result fails the calculation', (await Calculate(failing)) === 'failed');
    Check('the failure is said', (await failing.getByTestId('error').textContent()).includes('std::bad_alloc'), await failing.getByTestId('error').textContent());
    Check('a failure leaves no result behind and the buttons enabled', (await ResultsGone(failing)) && (await failing.getByTestId('calculate').isEnabled()) && (await failing.getByTestId('cancel').isDisabled()));
    Check('a failure leaves nothing unhandled', failingErrors.length === 0, failingErrors.join('; '));
    await failing.close();
  });

  // At 1280 x 900 Calculate is in sight from the start. Served, the page
  // fetches its module as a file of its own.
  await Section('the first screen', async () => {
    const fresh = await context.newPage();
    const fetched = [];
    fresh.on('request', (request) => fetched.push(request.url()));
    await Ready(fresh, url);
    Check('served, the module is a file of its own', fetched.includes(`${url}tarnwick.wasm`) && !fetched.some((address) => address.endsWith('tarnwick-wasm.js')) && statSync(join(options.site, 'index.html')).size < 300000, fetched.join(' '));
    Check('Calculate is in sight on arrival', await fresh.getByTestId('calculate').evaluate((button) => {
      const box = button.getBoundingClientRect();
      return box.top >= 0 && box.bottom <= innerHeight && document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2) === button;
    }));
    await fresh.close();
  });

  // The page saved by the browser and opened from disk starts clean, with
  // one list of examples and no dead downloads, and computes.
  await Section('a saved page', async () => {
    const copyFolder = mkdtempSync(join(scratch, 'saved-'));
    cpSync(options.site, copyFolder, { recursive: true });
    await page.getByTestId('example').selectOption('english.inv');
    Check('english computed before saving', (await Calculate(page)) === 'done');
    writeFileSync(join(copyFolder, 'saved.html'), await page.content());
    const saved = await context.newPage();
    saved.on('pageerror', (error) => pageErrors.push(`saved page: ${error.message}`));
    await Ready(saved, pathToFileURL(join(copyFolder, 'saved.html')).href);
    const exampleCount = readdirSync(join(root, 'data/examples')).filter((name) => name.endsWith('.inv')).length;
    Check('a saved page lists each example once', (await saved.getByTestId('example').locator('option').count()) === exampleCount + 1);
    Check('a saved page shows nothing of the result it was saved with', (await ResultsGone(saved)) && (await saved.locator('a[href^="blob:"]').count()) === 0);
    Check('a saved page computes', (await Calculate(saved)) === 'done');
    await CheckDownloads(saved, 'english in a saved page', Native(join(root, 'data/examples/english.inv')));
    await saved.close();
  });

  // "Download this page": one file that computes alone, from any folder.
  await Section('Download this page', async () => {
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByTestId('save-page').click()]);
    const alone = join(mkdtempSync(join(scratch, 'alone-')), download.suggestedFilename());
    await download.saveAs(alone);
    const single = await context.newPage();
    single.on('pageerror', (error) => pageErrors.push(`downloaded page: ${error.message}`));
    await Ready(single, pathToFileURL(alone).href);
    Check('the downloaded page computes alone', (await Calculate(single)) === 'done');
    await CheckDownloads(single, 'english in the downloaded page', Native(join(root, 'data/examples/english.inv')));
    await single.close();
  });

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
