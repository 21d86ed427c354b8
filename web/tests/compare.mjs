// Compares the WebAssembly module's files with the command line's, byte for
// byte: the class report, the similarity table and every export, on every
// bundled example with every bundled chart (the heat map in both orders), on
// every shared case when ../shared/cases is there, and on a dense chart; and
// the sentence each gives for a number of classes it refuses; and hears the
// similarity table's progress as it is written.
//
//   node web/tests/compare.mjs --program build/bin/tarnwick --module build-wasm/web
//                              [--shared ../shared/cases] [--dense 30x150]
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { WriteDenseCase } from './dense.mjs';
import { LoadModule } from './module.mjs';

const root = resolve(dirname(new URL(import.meta.url).pathname), '../..');

function Options(argv) {
  const options = {
    program: join(root, 'build/bin/tarnwick'),
    module: join(root, 'build-wasm/web'),
    shared: join(root, '../shared/cases'),
    dense: '30x150',
  };
  for (let i = 2; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    if (!(name in options) || i + 1 >= argv.length) throw new Error(`unknown option ${argv[i]}`);
    options[name] = resolve(argv[i + 1]);
    if (name === 'dense') options.dense = argv[i + 1];
  }
  return options;
}

// The command line's files for the inventories, written into a fresh folder.
function NativeFiles(program, tableArguments, inventories, extraFlags) {
  const out = mkdtempSync(join(tmpdir(), 'tarnwick-native-'));
  const run = spawnSync(program, ['calc', ...tableArguments, '--out-dir', out, '--quiet', ...extraFlags, ...inventories], {
    encoding: 'utf8',
    maxBuffer: 1 << 26,
  });
  if (run.status !== 0 && run.status !== 1) throw new Error(`${program} failed (${run.status}): ${run.stderr}`);
  return out;
}

function InventoriesIn(folder) {
  return readdirSync(folder)
    .filter((name) => name.endsWith('.inv'))
    .sort()
    .map((name) => join(folder, name));
}

// The shared cases: each folder holding a chart and its table, with the
// inventories in it and in its subfolders that have no chart of their own.
function SharedGroups(folder) {
  const groups = [];
  const walk = (dir, group) => {
    if (existsSync(join(dir, 'OLDFEAT.TXT')) && existsSync(join(dir, 'DIACRITICS.TXT'))) {
      group = { label: `shared ${dir.slice(folder.length + 1)}`, features: join(dir, 'OLDFEAT.TXT'), diacritics: join(dir, 'DIACRITICS.TXT'), inventories: [] };
      groups.push(group);
    }
    for (const name of readdirSync(dir).sort()) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path, group);
      else if (group && name.endsWith('.inv')) group.inventories.push(path);
    }
  };
  walk(folder, null);
  return groups.filter((group) => group.inventories.length > 0);
}

function DenseGroup(size) {
  const [features, phones] = size.split('x').map(Number);
  const folder = mkdtempSync(join(tmpdir(), 'tarnwick-dense-'));
  const paths = WriteDenseCase(folder, features, phones);
  return { label: `dense ${size}`, features: paths.features, diacritics: paths.diacritics, inventories: [paths.inventory], scratch: folder };
}

function Source(path) {
  return path ? { name: basename(path), text: readFileSync(path) } : null;
}

function FirstDifference(a, b) {
  const length = Math.min(a.length, b.length);
  for (let i = 0; i < length; ++i) if (a[i] !== b[i]) return i;
  return length;
}

const tally = { passed: 0, failed: 0, skipped: 0 };

function Expect(label, made, expectedPath) {
  if (!existsSync(expectedPath)) {
    console.log(`FAIL ${label}: the command line wrote no ${basename(expectedPath)}`);
    ++tally.failed;
    return;
  }
  const expected = readFileSync(expectedPath);
  const same = Buffer.compare(Buffer.from(made.buffer, made.byteOffset, made.length), expected) === 0;
  if (same) {
    ++tally.passed;
    return;
  }
  const at = FirstDifference(made, expected);
  const context = (bytes) => JSON.stringify(Buffer.from(bytes.subarray(Math.max(0, at - 40), at + 40)).toString('utf8'));
  console.log(`FAIL ${label}: ${made.length} bytes against ${expected.length}; first difference at byte ${at}`);
  console.log(`  module:       ${context(made)}`);
  console.log(`  command line: ${context(expected)}`);
  ++tally.failed;
}

// Of the files, the similarity table alone is heard as it is written (as
// the page's progress shows it): the Table stage (1), up to every pair.
function ExpectProgress(label, row, heard, phones) {
  const pairs = (phones * (phones - 1)) / 2;
  const ok =
    row.id === 'table'
      ? heard.every((p) => p.stage === 1 && p.total === pairs) && (heard.length > 0 ? heard[heard.length - 1].done === pairs : pairs === 0)
      : heard.length === 0;
  if (ok) ++tally.passed;
  else {
    console.log(`FAIL ${label}: progress heard ${JSON.stringify(heard.slice(-3))} of ${heard.length} for ${pairs} pairs`);
    ++tally.failed;
  }
}

function CompareGroup(tarnwick, program, group) {
  const tableArguments = group.chart ? ['--chart', group.chart] : ['--features', group.features, '--diacritics', group.diacritics];
  const started = Date.now();
  // Every file the module writes: the command line writes those without a
  // flag anyway, and the others when asked by their own flags.
  const rows = tarnwick.exportRows();
  const native = NativeFiles(program, tableArguments, group.inventories, rows.filter((row) => row.flag).map((row) => row.flag));
  // The files --cluster orders, written once more in that order.
  const clusteredRows = rows.filter((row) => row.clustered);
  const clusteredFlags = [...clusteredRows.map((row) => row.flag), '--cluster'];
  const clusteredNative = group.clustered ? NativeFiles(program, tableArguments, group.inventories, clusteredFlags) : null;
  const chart = new tarnwick.Chart(group.chart ?? 'default', Source(group.features), Source(group.diacritics));
  let computed = 0;
  try {
    for (const path of group.inventories) {
      let run;
      try {
        run = chart.compute({ name: basename(path), text: readFileSync(path) }, tarnwick.defaultMaxClasses, () => {});
      } catch (error) {
        // Not computed by either: the command line writes none of the files every calculation writes.
        const written = rows.some((row) => row.always && existsSync(join(native, basename(path).replace(/\.inv$/i, row.extension))));
        console.log(`${written ? 'FAIL' : 'ok  '} ${group.label} ${basename(path)}: not computed: ${error.message}`);
        if (written) ++tally.failed;
        else ++tally.passed;
        continue;
      }
      try {
        const label = `${group.label} ${basename(path)}`;
        for (const row of rows) {
          const heard = [];
          const bytes = run.exportFile(row.id, false, (stage, size, classes, done, total) => heard.push({ stage, done, total }));
          Expect(`${label} ${row.extension}`, bytes, join(native, run.fileName(row.id)));
          ExpectProgress(`${label} ${row.extension}`, row, heard, run.phoneCount());
        }
        if (clusteredNative)
          for (const row of clusteredRows) Expect(`${label} ${row.extension} clustered`, run.exportFile(row.id, true, null), join(clusteredNative, run.fileName(row.id)));
        ++computed;
      } finally {
        run.delete();
      }
    }
  } finally {
    chart.delete();
    rmSync(native, { recursive: true, force: true });
    if (clusteredNative) rmSync(clusteredNative, { recursive: true, force: true });
  }
  console.log(`${group.label}: ${computed} of ${group.inventories.length} inventories compared (${((Date.now() - started) / 1000).toFixed(1)} s)`);
}

// The most classes: the module's sentence for a value as written is the one
// the command line prints, and its compute refuses what its check refuses.
function CompareMaxClasses(tarnwick, program) {
  const check = (label, ok, detail) => {
    if (ok) ++tally.passed;
    else {
      ++tally.failed;
      console.log(`FAIL ${label}: ${detail}`);
    }
  };
  const chart = new tarnwick.Chart('default', null, null);
  try {
    for (const written of ['0', '-3', '2.5', '2147483648', 'many']) {
      const sentence = tarnwick.maxClassesProblem(written, '--max-classes');
      const native = spawnSync(program, ['calc', '--max-classes', written, 'never-read.inv'], { encoding: 'utf8' });
      check(`--max-classes ${written} is refused with the command line's sentence`, native.status === 2 && sentence !== '' && native.stderr.split('\n')[0] === sentence, `${JSON.stringify(sentence)} against ${JSON.stringify(native.stderr)}`);
      const number = Number(written);
      let thrown = null;
      try {
        chart.compute({ name: 'stops.inv', text: 'p\nb\n' }, number, () => {}).delete();
      } catch (error) {
        thrown = error;
      }
      const expected = tarnwick.maxClassesProblem(number, 'maxClasses');
      check(`compute refuses maxClasses ${written}`, expected !== '' && thrown?.message === expected, `${thrown?.message} against ${expected}`);
    }
    for (const value of [1, tarnwick.defaultMaxClasses, tarnwick.greatestMaxClasses])
      check(`maxClasses ${value} is taken`, tarnwick.maxClassesProblem(value, 'maxClasses') === '' && tarnwick.maxClassesProblem(String(value), 'maxClasses') === '', 'refused');
  } finally {
    chart.delete();
  }
}

const options = Options(process.argv);
const tarnwick = await LoadModule(options.module);
const examples = InventoriesIn(join(root, 'data/examples'));
const groups = tarnwick.bundledCharts().map((chart) => ({ label: `bundled ${chart}`, chart, inventories: examples, clustered: true }));
if (existsSync(options.shared)) groups.push(...SharedGroups(options.shared));
else {
  console.log(`skipped: the shared cases (${options.shared} is not there)`);
  ++tally.skipped;
}
const dense = DenseGroup(options.dense);
groups.push(dense);

try {
  CompareMaxClasses(tarnwick, options.program);
  for (const group of groups) CompareGroup(tarnwick, options.program, group);
} finally {
  rmSync(dense.scratch, { recursive: true, force: true });
}
console.log(`${tally.passed} passed, ${tally.failed} failed${tally.skipped ? `, ${tally.skipped} skipped` : ''}`);
process.exit(tally.failed === 0 && tally.passed > 0 ? 0 : 1);
