// The worker: loads the WebAssembly module once, computes an inventory and
// answers the look-ups of the last result, so the page never waits on it.
// A computation is sent in pieces, the files first: the page offers each
// download the moment it is written, not once the views are drawn.
import createTarnwick from '../tarnwick/tarnwick.mjs';
import { PairNumbersOf, SortedPairs } from './pairorder';
import { PictureOf } from './picture';
import type { ComputeRequest, CoreError, ModuleFacts, Piece, Relation, Reply, Request, Result, ShownFile, Views, WrittenFile } from './protocol';

type ProgressCall = (stage: number, size: number, classes: number, done: number, total: number) => void;

interface Run {
  name(): string;
  phoneCount(): number;
  classCount(): number;
  skippableCount(): number;
  phones(): Result['phones'];
  unusable(): Result['unusable'];
  warnings(): Result['warnings'];
  fileName(row: string): string;
  exportFile(row: string, clustered: boolean, progress: ProgressCall | null): Uint8Array;
  valueNames(): string[];
  classes(): Views['classes'];
  pairs(): { shared: Int32Array; total: Int32Array };
  pairRatios(): string; // a line a pair
  features(): Views['features'];
  keptClasses(first: number, second: number, relation: unknown): Int32Array;
  describe(phones: number[]): unknown;
  pickedOut(values: number[]): unknown;
  delete(): void;
}

interface Chart {
  featuresName(): string;
  diacriticsName(): string;
  warnings(): Result['chartWarnings'];
  compute(inventory: { name: string; text: Uint8Array | string }, maxClasses: number, progress: ProgressCall): Run;
  delete(): void;
}

interface TarnwickModule {
  Chart: new (chart: string, features: unknown, diacritics: unknown) => Chart;
  exportRows(): Result['exports'];
  bundledCharts(): string[];
  defaultChart: string;
  defaultMaxClasses: number;
  leastMaxClasses: number;
  greatestMaxClasses: number;
  maxClassesProblem(value: string | number, name: string): string;
  decodeText(bytes: Uint8Array): string;
  featureGlosses(): Record<string, string>;
  formatRatios(shared: Int32Array, total: Int32Array): string;
  PairFilter: Record<Relation, unknown>;
}

function FactsOf(tarnwick: TarnwickModule): ModuleFacts {
  return {
    charts: tarnwick.bundledCharts(),
    defaultChart: tarnwick.defaultChart,
    defaultMaxClasses: tarnwick.defaultMaxClasses,
    leastMaxClasses: tarnwick.leastMaxClasses,
    greatestMaxClasses: tarnwick.greatestMaxClasses,
    glosses: tarnwick.featureGlosses(),
  };
}

const scope = self as unknown as { postMessage(message: Reply, transfer?: Transferable[]): void };
let module: Promise<TarnwickModule> | null = null;
let run: Run | null = null;
// The last chart loaded, kept for the next calculation with the same choice.
let loaded: { key: string; chart: Chart; sources: ComputeRequest['features'][] } | null = null;

// Whether this worker makes the files' addresses; the request says.
let addresses = false;

// How many lines of the class report and the similarity table the page shows.
const shownLines = 400;

function post(message: Reply, transfer: Transferable[] = []): void {
  scope.postMessage(message, transfer);
}

function asError(thrown: unknown): CoreError {
  if (thrown && typeof thrown === 'object' && 'message' in thrown) return { ...(thrown as CoreError), message: String((thrown as CoreError).message) };
  return { message: String(thrown), number: 0 };
}

function SameBytes(a: Uint8Array | string, b: Uint8Array | string): boolean {
  if (typeof a === 'string' || typeof b === 'string') return a === b;
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

// The chart and table of the request, loaded again only when they changed.
function ChartFor(tarnwick: TarnwickModule, request: ComputeRequest): Chart {
  const key = JSON.stringify([request.chart, request.features?.name, request.diacritics?.name]);
  const kept = loaded && loaded.key === key ? loaded : null;
  const same = (a: ComputeRequest['features'], b: ComputeRequest['features']) => (a && b ? SameBytes(a.text, b.text) : a === b);
  if (kept && same(kept.sources[0], request.features) && same(kept.sources[1], request.diacritics)) return kept.chart;
  loaded?.chart.delete();
  loaded = null;
  const chart = new tarnwick.Chart(request.chart, request.features, request.diacritics);
  loaded = { key, chart, sources: [request.features, request.diacritics] };
  return chart;
}

// A file of the run as a download; a failure to write it (memory) is said
// beside it, the other files and the views unharmed.
function Written(computed: Run, row: Result['exports'][number], clustered: boolean, progress: ProgressCall | null): { file: WrittenFile; bytes: Uint8Array | null } {
  const name = computed.fileName(row.id);
  try {
    const bytes = computed.exportFile(row.id, clustered, progress);
    const blob = new Blob([bytes as BlobPart], { type: row.mediaType });
    return { file: { row: row.id, name, blob, url: addresses ? URL.createObjectURL(blob) : '', size: bytes.length, problem: '' }, bytes };
  } catch (thrown) {
    return { file: { row: row.id, name, blob: null, url: '', size: 0, problem: asError(thrown).message }, bytes: null };
  }
}

// The first lines of a file written with "\r\n" after each, and how many it has.
function Head(bytes: Uint8Array): { head: string; lines: number } {
  let lines = 0;
  let end = 0;
  for (let at = bytes.indexOf(10); at >= 0; at = bytes.indexOf(10, at + 1)) {
    if (++lines === shownLines) end = at + 1;
  }
  if (bytes.length > 0 && bytes[bytes.length - 1] !== 10) ++lines;
  const shown = new TextDecoder('utf-8').decode(lines > shownLines ? bytes.subarray(0, end) : bytes);
  return { head: shown.replace(/\r?\n$/, '').replace(/\r\n/g, '\n'), lines };
}

function Shown(computed: Run, row: Result['exports'][number], progress: ProgressCall): ShownFile {
  const { file, bytes } = Written(computed, row, false, progress);
  return { ...file, ...(bytes ? Head(bytes) : { head: '', lines: 0 }) };
}

// How many pairs' similarities come with the views, before every pair's:
// writing them all takes longer than the heat map.
const firstPairs = 300;

function Lines(text: string): string[] {
  return text === '' ? [] : text.split('\n');
}

function ViewsOf(tarnwick: TarnwickModule, computed: Run): Views {
  const pairs = computed.pairs();
  const numbers = PairNumbersOf(computed.phoneCount(), pairs.shared, pairs.total);
  // Sorted here, so that the page need not before it shows the first pairs.
  const pairOrder = SortedPairs(numbers, 'value', true);
  const first = pairOrder.subarray(0, firstPairs);
  return {
    valueNames: computed.valueNames(),
    classes: computed.classes(),
    shared: pairs.shared,
    total: pairs.total,
    pairOrder,
    firstRatios: Lines(tarnwick.formatRatios(first.map((k) => numbers.shared[k]), first.map((k) => numbers.total[k]))),
    features: computed.features(),
  };
}

function Transfers(views: Views): Transferable[] {
  const c = views.classes;
  return [c.values.buffer, c.valueStarts.buffer, c.members.buffer, c.memberStarts.buffer, views.shared.buffer, views.total.buffer, views.pairOrder.buffer, views.features.values.buffer];
}

function HeatMapOf(computed: Run, row: Result['exports'][number], clustered: boolean): Piece & { kind: 'heatMap' | 'file' } {
  const { file, bytes } = Written(computed, row, clustered, null);
  const picture = bytes ? PictureOf(bytes, file, clustered) : null;
  return picture ? { kind: 'heatMap', picture } : { kind: 'file', file };
}

function sendPiece(id: number, piece: Piece): void {
  const transfer: Transferable[] = piece.kind === 'views' ? Transfers(piece.views) : piece.kind === 'heatMap' ? [piece.picture.bitmap] : [];
  post({ type: 'piece', id, piece }, transfer);
}

function compute(tarnwick: TarnwickModule, request: ComputeRequest): void {
  const started = performance.now();
  addresses = request.addresses;
  const chart = ChartFor(tarnwick, request);
  let lastPost = 0;
  const progress: ProgressCall = (stage, size, classes, done, total) => {
    const now = performance.now();
    if (now - lastPost < 100) return;
    lastPost = now;
    post({ type: 'progress', id: request.id, stage, size, classes, done, total });
  };
  const computed = chart.compute(request.inventory, request.maxClasses, progress);
  run?.delete();
  run = computed;
  const exports = tarnwick.exportRows();
  const result: Result = {
    name: computed.name(),
    featuresName: chart.featuresName(),
    diacriticsName: chart.diacriticsName(),
    chartWarnings: chart.warnings(),
    phones: computed.phones(),
    classCount: computed.classCount(),
    skippableCount: computed.skippableCount(),
    unusable: computed.unusable(),
    warnings: computed.warnings(),
    exports,
    // The class report and the similarity table; the table's writing is watched.
    files: exports.filter((row) => row.always).map((row) => Shown(computed, row, progress)),
    milliseconds: 0,
  };
  result.milliseconds = performance.now() - started;
  sendPiece(request.id, { kind: 'result', result });
  sendPiece(request.id, { kind: 'views', views: ViewsOf(tarnwick, computed) });
  for (const row of exports.filter((row) => row.picture)) {
    if (result.phones.length <= request.heatMapUpTo) sendPiece(request.id, HeatMapOf(computed, row, false));
    else sendPiece(request.id, { kind: 'file', file: Written(computed, row, false, null).file });
  }
  sendPiece(request.id, { kind: 'ratios', ratios: Lines(computed.pairRatios()) });
  for (const row of exports.filter((row) => !row.always && !row.picture)) sendPiece(request.id, { kind: 'file', file: Written(computed, row, false, null).file });
  post({ type: 'value', id: request.id, value: null });
}

// A small calculation with the bundled chart, its result thrown away.
function WarmUp(tarnwick: TarnwickModule): void {
  try {
    const chart = new tarnwick.Chart(tarnwick.defaultChart, null, null);
    chart.compute({ name: 'warm-up.inv', text: 'p\nt\nk\nb\nd\nɡ\nf\ns\nʃ\nv\nz\nm\nn\nŋ\nl\nr\nj\nw\ni\ne\na\no\nu\nɨ\n' }, tarnwick.defaultMaxClasses, () => {}).delete();
    chart.delete();
  } catch {
    // Only the first calculation's speed depended on it.
  }
}

async function handle(request: Request): Promise<void> {
  if (request.type === 'init') {
    const compiled = request.module;
    module = createTarnwick({
      // The page compiled the module once; every worker instantiates it.
      instantiateWasm(imports: WebAssembly.Imports, receive: (instance: WebAssembly.Instance) => void) {
        WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance));
        return {};
      },
      // Never fetched (the module is handed over above), but the glue would
      // otherwise resolve its name against this worker's blob: address, which fails.
      locateFile: (name: string) => name,
      print: () => {},
      printErr: () => {},
    }) as Promise<TarnwickModule>;
    const tarnwick = await module;
    post({ type: 'ready', facts: FactsOf(tarnwick) });
    // Once, in a task of its own: the engine compiles its hottest code for
    // speed only once that code has run, so the person's first calculation
    // would otherwise be the slow one.
    setTimeout(() => WarmUp(tarnwick));
    return;
  }
  try {
    const tarnwick = await module!;
    if (request.type === 'compute') {
      compute(tarnwick, request);
      return;
    }
    if (request.type === 'maxClassesProblem') {
      post({ type: 'value', id: request.id, value: tarnwick.maxClassesProblem(request.written, request.name) });
      return;
    }
    if (request.type === 'decode') {
      post({ type: 'value', id: request.id, value: tarnwick.decodeText(request.bytes) });
      return;
    }
    if (!run) throw { message: 'nothing has been computed yet', number: 0 };
    let value: unknown;
    if (request.type === 'heatMap') {
      const row = tarnwick.exportRows().find((row) => row.picture)!;
      const piece = HeatMapOf(run, row, request.clustered);
      if (piece.kind === 'file') throw { message: piece.file.problem || 'the heat map has no squares', number: 0 };
      post({ type: 'value', id: request.id, value: piece.picture }, [piece.picture.bitmap]);
      return;
    }
    if (request.type === 'kept') {
      const kept = run.keptClasses(request.first, request.second, tarnwick.PairFilter[request.relation]);
      post({ type: 'value', id: request.id, value: kept }, [kept.buffer]);
      return;
    }
    if (request.type === 'describe') value = run.describe(request.phones);
    else value = run.pickedOut(request.values);
    post({ type: 'value', id: request.id, value });
  } catch (thrown) {
    post({ type: 'error', id: request.id, error: asError(thrown) });
  }
}

self.onmessage = (event: MessageEvent<Request>) => {
  void handle(event.data);
};
