// The messages between the page and the worker that runs the WebAssembly module.

// A text the person gave or picked: a file's bytes, or typed text.
export interface Source {
  name: string;
  text: Uint8Array | string;
}

export interface ComputeRequest {
  type: 'compute';
  id: number;
  chart: string; // a bundled chart's name
  features: Source | null; // null: the bundled chart's
  diacritics: Source | null;
  inventory: Source;
  maxClasses: number;
}

export type Request =
  | { type: 'init'; module: WebAssembly.Module }
  | ComputeRequest
  | { type: 'export'; id: number; extension: string; clustered: boolean }
  | { type: 'kept'; id: number; filter: string; first: number; second: number }
  | { type: 'describe'; id: number; phones: number[] }
  | { type: 'pickedOut'; id: number; values: number[] };

export interface Finding {
  file: string;
  line: number;
  column: number;
  message: string;
}

export interface UnusableSymbol {
  symbol: string;
  quoted: string; // as messages quote it
  file: string;
  line: number;
  column: number;
  reason: string;
}

// A failure as the core reports it.
export interface CoreError {
  message: string;
  file?: string;
  line?: number;
  column?: number;
  number: number;
  kind?: string; // as every front end names it (tests/contract/cases.json): "CLASS_LIMIT", "INVALID_FILE_FORMAT" ...
  unusable?: UnusableSymbol[]; // an inventory with no usable symbol
  warnings?: Finding[];
}

export interface ExportRow {
  flag: string;
  extension: string;
  what: string;
  contents: string;
  mediaType: string; // what the download is declared as
  clustered: boolean;
  picture: boolean;
}

export interface Phone {
  symbol: string; // as the inventory writes it
  label: string; // as the report and the table write it
}

// A finished computation, as the page shows it.
export interface Result {
  name: string;
  featuresName: string;
  diacriticsName: string;
  chartWarnings: Finding[];
  phones: Phone[];
  classCount: number;
  skippableCount: number;
  unusable: UnusableSymbol[];
  warnings: Finding[];
  report: Uint8Array; // the .sbs
  table: Uint8Array; // the .stb
  fileNames: Record<string, string>; // by extension: ".sbs" -> "english.sbs"
  exports: ExportRow[];
  valueNames: string[]; // slot 0 empty; "+voice" is value 2f - 1
  classes: { values: Int32Array; valueStarts: Int32Array; members: Int32Array; memberStarts: Int32Array };
  shared: Int32Array; // phones x phones
  total: Int32Array;
  ratios: string[]; // i < j, row by row
  features: { names: string[]; values: Int8Array };
  milliseconds: number;
}

export interface Description {
  phones: number[];
  natural: boolean;
  smallest: { number: number; members: number[]; definitions: number[][] } | null;
  added: number[];
}

export interface Progress {
  stage: number; // 0 the search, 1 the similarity table
  size: number;
  classes: number;
  done: number;
  total: number;
}

export type Reply =
  | { type: 'ready' }
  | ({ type: 'progress'; id: number } & Progress)
  | { type: 'result'; id: number; result: Result }
  | { type: 'value'; id: number; value: unknown }
  | { type: 'error'; id: number; error: CoreError };
