// The worker: loads the WebAssembly module once, computes an inventory and
// answers the look-ups of the last result, so the page never waits on it.
import createTarnwick from '../tarnwick/tarnwick.mjs';
import type { ComputeRequest, CoreError, ModuleFacts, Relation, Reply, Request, Result } from './protocol';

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
  classes(): Result['classes'];
  pairs(): { shared: Int32Array; total: Int32Array };
  pairRatios(): string[];
  features(): Result['features'];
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
  PairFilter: Record<Relation, unknown>;
}

function FactsOf(tarnwick: TarnwickModule): ModuleFacts {
  return {
    charts: tarnwick.bundledCharts(),
    defaultChart: tarnwick.defaultChart,
    defaultMaxClasses: tarnwick.defaultMaxClasses,
    leastMaxClasses: tarnwick.leastMaxClasses,
    greatestMaxClasses: tarnwick.greatestMaxClasses,
  };
}

const scope = self as unknown as { postMessage(message: Reply, transfer?: Transferable[]): void };
let module: Promise<TarnwickModule> | null = null;
let run: Run | null = null;
// The last chart loaded, kept for the next calculation with the same choice.
let loaded: { key: string; chart: Chart; sources: ComputeRequest['features'][] } | null = null;

function post(message: Reply, transfer: Transferable[] = []): void {
  scope.postMessage(message, transfer);
}

function asError(thrown: unknown): CoreError {
  if (thrown && typeof thrown === 'object' && 'message' in thrown) return thrown as CoreError;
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

function compute(tarnwick: TarnwickModule, request: ComputeRequest): void {
  const started = performance.now();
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
  const fileNames: Record<string, string> = {};
  const written: Record<string, Uint8Array> = {};
  for (const row of exports) {
    fileNames[row.id] = computed.fileName(row.id);
    // The class report and the similarity table come with the result; the table's writing is watched.
    if (row.always) written[row.id] = computed.exportFile(row.id, false, progress);
  }
  const pairs = computed.pairs();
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
    written,
    fileNames,
    exports,
    valueNames: computed.valueNames(),
    classes: computed.classes(),
    shared: pairs.shared,
    total: pairs.total,
    ratios: computed.pairRatios(),
    features: computed.features(),
    milliseconds: performance.now() - started,
  };
  const c = result.classes;
  post({ type: 'result', id: request.id, result }, [
    ...Object.values(written).map((bytes) => bytes.buffer),
    c.values.buffer,
    c.valueStarts.buffer,
    c.members.buffer,
    c.memberStarts.buffer,
    result.shared.buffer,
    result.total.buffer,
    result.features.values.buffer,
  ]);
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
    post({ type: 'ready', facts: FactsOf(await module) });
    return;
  }
  const tarnwick = await module!;
  try {
    if (request.type === 'compute') {
      compute(tarnwick, request);
      return;
    }
    if (request.type === 'maxClassesProblem') {
      post({ type: 'value', id: request.id, value: tarnwick.maxClassesProblem(request.written, request.name) });
      return;
    }
    if (!run) throw { message: 'nothing has been computed yet', number: 0 };
    let value: unknown;
    if (request.type === 'export') {
      const bytes = run.exportFile(request.row, request.clustered, null);
      post({ type: 'value', id: request.id, value: bytes }, [bytes.buffer]);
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
