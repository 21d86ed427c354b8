// The contract every front end keeps (tests/contract/cases.json), as the
// browser's module keeps it: each case computed by the WebAssembly module
// under node, as the page's worker computes (a chart, then an inventory given
// as its name and its bytes), and what came out held to the case, in the
// forms the contract gives for the module. Exits 1 when a case fails.
//
//   node web/tests/contract.mjs --module build-wasm/web
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { isDeepStrictEqual } from 'node:util';
import { LoadModule } from './module.mjs';

const root = resolve(dirname(new URL(import.meta.url).pathname), '../..');
const folder = join(root, 'tests/contract');
const contract = JSON.parse(readFileSync(join(folder, 'cases.json'), 'utf8'));
const forms = contract.forms.web;
const oneKeys = ['phones', 'class_count', 'classes', 'pairs', 'pair_rows', 'unusable', 'warnings', 'table_warnings', 'warned', 'print', 'error'];

function Options(argv) {
  const options = { module: join(root, 'build-wasm/web') };
  for (let i = 2; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    if (!(name in options) || i + 1 >= argv.length) throw new Error(`unknown option ${argv[i]}`);
    options[name] = resolve(argv[i + 1]);
  }
  return options;
}

const tally = { passed: 0, failed: 0, skipped: 0 };

// One case's checks: each failed one is said, with the case's name.
class Checks {
  constructor(name) {
    this.name = name;
    this.failures = [];
  }
  same(what, got, expected) {
    if (!isDeepStrictEqual(got, expected)) this.failures.push(`${what}: got ${JSON.stringify(got)}, expected ${JSON.stringify(expected)}`);
  }
  true(what, value) {
    if (!value) this.failures.push(what);
  }
}

// What the contract writes with a character's name, in the module's form: the
// module names a character by its code alone ("U+007E", not "U+007E TILDE").
function InModuleForm(text) {
  if (forms.character_names !== 'code') return text;
  return text.replace(/(U\+[0-9A-F]{4,6})( [A-Z][A-Z0-9-]*)+/g, '$1');
}

function Source(path) {
  return path ? { name: path, text: readFileSync(join(folder, path)) } : null;
}

// The inventory as the page gives it: a file's name and bytes, or a typed text.
function InventorySource(entry) {
  const form = ['file', 'text', 'symbols'].find((f) => f in entry);
  if (!forms.inputs.includes(form)) throw new Error(`an inventory as ${form}, which the module can't take, and not_for doesn't say so`);
  return form === 'file' ? Source(entry.file) : { name: 'inventory.inv', text: entry.text };
}

function UnusableRecords(list) {
  return list.map((u) => ({ symbol: u.symbol, file: u.file, line: u.line, column: u.column, reason: InModuleForm(u.reason) }));
}

function Findings(list) {
  return list.map((f) => ({ file: f.file, line: f.line, column: f.column, message: InModuleForm(f.message) }));
}

function CheckRun(check, run, chart, expect) {
  const phones = run.phones();
  const symbols = phones.map((p) => p.symbol);
  const first = forms.first_index;
  if ('phones' in expect) check.same('phones', phones.map((p) => [p.symbol, p.label]), expect.phones);
  if ('class_count' in expect) check.same('class_count', run.classCount(), expect.class_count);
  if ('classes' in expect) {
    const table = run.classes();
    const valueNames = run.valueNames();
    for (const wanted of expect.classes) {
      const c = wanted.number - 1;
      const values = Array.from(table.values.subarray(table.valueStarts[c], table.valueStarts[c + 1]), (v) => valueNames[v]);
      const members = Array.from(table.members.subarray(table.memberStarts[c], table.memberStarts[c + 1]), (m) => symbols[m - first]);
      check.same(`class ${wanted.number} values`, values, wanted.feature_values);
      check.same(`class ${wanted.number} members`, members, wanted.members);
    }
  }
  if ('pairs' in expect) {
    const counts = run.pairs();
    const ratios = run.pairRatios().split('\n');
    const n = symbols.length;
    for (const wanted of expect.pairs) {
      const i = symbols.indexOf(wanted.a);
      const j = symbols.indexOf(wanted.b, wanted.a === wanted.b ? i + 1 : 0);
      check.true(`pair ${wanted.a} ${wanted.b} in the inventory`, i >= 0 && j > i);
      if (!(i >= 0 && j > i)) continue;
      check.same(`pair ${wanted.a} ${wanted.b} counts`, [counts.shared[i * n + j], counts.total[i * n + j]], [wanted.shared, wanted.total]);
      // The ratios of i < j, row by row.
      const ratio = ratios[i * n - (i * (i + 1)) / 2 + (j - i - 1)];
      check.same(`pair ${wanted.a} ${wanted.b} similarity`, ratio === 'NaN' ? NaN : Number(ratio), wanted.total ? wanted.shared / wanted.total : NaN);
    }
  }
  if ('unusable' in expect) check.same('unusable', UnusableRecords(run.unusable()), UnusableRecords(expect.unusable));
  if ('warnings' in expect) check.same('warnings', Findings(run.warnings()), Findings(expect.warnings));
  if ('table_warnings' in expect) check.same('table_warnings', Findings(chart.warnings()), Findings(expect.table_warnings));
}

function RunCase(tarnwick, data, check) {
  const expect = data.expect;
  for (const key of Object.keys(expect)) {
    check.true(`a key the runner knows: ${key}`, oneKeys.includes(key));
  }
  const tables = data.tables ?? {};
  const chart = new tarnwick.Chart(data.chart ?? 'default', Source(tables.features), Source(tables.diacritics));
  try {
    const maxClasses = data.options?.max_classes ?? tarnwick.defaultMaxClasses;
    for (const option of Object.keys(data.options ?? {})) check.true(`an option the module has: ${option}`, option === 'max_classes');
    let run = null;
    let thrown = null;
    try {
      run = chart.compute(InventorySource(data.inventory), maxClasses, () => {});
    } catch (error) {
      thrown = error;
    }
    if ('error' in expect) {
      const wanted = expect.error;
      check.true(`an error of kind ${wanted.kind}`, thrown !== null);
      if (thrown === null) {
        run.delete();
        return;
      }
      check.same('kind', thrown.kind, wanted.kind);
      check.same('file', thrown.file, wanted.file);
      check.true(`the message holds "${wanted.message}": ${thrown.message}`, String(thrown.message).includes(wanted.message));
      if ('unusable' in expect) check.same('unusable', UnusableRecords(thrown.unusable ?? []), UnusableRecords(expect.unusable));
      return;
    }
    if (thrown !== null) throw thrown instanceof Error ? thrown : new Error(JSON.stringify(thrown));
    try {
      CheckRun(check, run, chart, expect);
    } finally {
      run.delete();
    }
  } finally {
    chart.delete();
  }
}

const options = Options(process.argv);
const tarnwick = await LoadModule(options.module);
for (const data of contract.cases) {
  const why = data.not_for?.web;
  if (why) {
    console.log(`SKIP ${data.name}: ${why}`);
    ++tally.skipped;
    continue;
  }
  const check = new Checks(data.name);
  // Keys the module can't check are named in its forms, with the reason.
  const expect = Object.fromEntries(Object.entries(data.expect).filter(([key]) => !(key in forms.does_not_check)));
  try {
    RunCase(tarnwick, { ...data, expect }, check);
  } catch (error) {
    check.failures.push(`threw ${error?.stack ?? JSON.stringify(error)}`);
  }
  if (check.failures.length === 0) {
    ++tally.passed;
    continue;
  }
  ++tally.failed;
  console.log(`FAIL ${data.name}`);
  for (const failure of check.failures) console.log(`  ${failure}`);
}

// The corpus cases' natural-class look-up, as the page asks it: phones by
// their numbers, every shortest definition by the values' names. (The page
// words the answer itself and names phones from its own picker, so the
// sentences and a name not found are not the module's to check.)
const corpus = JSON.parse(readFileSync(join(folder, 'corpus_cases.json'), 'utf8'));
for (const data of corpus.cases) {
  if (!data.expect.describe || !data.inventory || data.not_for?.web) continue;
  const check = new Checks(`${data.name} (corpus)`);
  const chart = new tarnwick.Chart(data.chart ?? 'default', null, null);
  try {
    const run = chart.compute(InventorySource(data.inventory), tarnwick.defaultMaxClasses, () => {});
    try {
      const symbols = run.phones().map((phone) => phone.symbol);
      const names = run.valueNames();
      const numbers = (list) => list.map((symbol) => symbols.indexOf(symbol) + 1);
      const named = (list) => list.map((p) => symbols[p - 1]);
      for (const wanted of data.expect.describe) {
        const found = run.describe(numbers(wanted.phones));
        const about = wanted.phones.join(' ');
        check.same(`${about}: natural`, found.natural, wanted.natural);
        check.same(`${about}: class`, found.smallest?.number, wanted.class);
        check.same(`${about}: members`, named(found.smallest?.members ?? []), wanted.members);
        check.same(`${about}: added`, named(found.added), wanted.added);
        check.same(`${about}: every shortest definition`, (found.smallest?.definitions ?? []).map((d) => d.map((k) => names[k])), wanted.definitions);
      }
    } finally {
      run.delete();
    }
  } catch (error) {
    check.failures.push(`threw ${error?.stack ?? JSON.stringify(error)}`);
  } finally {
    chart.delete();
  }
  if (check.failures.length === 0) {
    ++tally.passed;
    continue;
  }
  ++tally.failed;
  console.log(`FAIL ${data.name} (corpus)`);
  for (const failure of check.failures) console.log(`  ${failure}`);
}
console.log(`contract: ${tally.passed} passed, ${tally.failed} failed, ${tally.skipped} skipped`);
process.exit(tally.failed === 0 ? 0 : 1);
