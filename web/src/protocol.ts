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
  | { type: 'maxClassesProblem'; id: number; written: string; name: string }
  | { type: 'export'; id: number; row: string; clustered: boolean } // row: an export row's id
  | { type: 'kept'; id: number; first: number; second: number; relation: Relation }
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

// A phone box of the class filter left at any phone (phones are numbered from 1).
export const anyPhone = 0;

// How the classes kept relate to two phones chosen, as the module's PairFilter names it.
export type Relation = 'Both' | 'One' | 'Neither';

// A file a computation can be saved as: the module's export rows, the class
// report and the similarity table (always written) among them.
export interface ExportRow {
  id: string; // "report", "matrix"
  flag: string; // the command line's; empty for the files every calculation writes
  extension: string;
  what: string; // how a message names the file: "the class report"
  contents: string;
  mediaType: string; // what the download is declared as
  columns: string; // a long table's columns, comma-separated; empty for other files
  clustered: boolean;
  picture: boolean;
  always: boolean; // written by every calculation, not asked for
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
  written: Record<string, Uint8Array>; // the files every calculation writes, by row id
  fileNames: Record<string, string>; // by row id: "report" -> "english.sbs"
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

// What the page offers, as the module has it from the core.
export interface ModuleFacts {
  charts: string[]; // the bundled charts' names, in the order of data/charts.txt
  defaultChart: string;
  defaultMaxClasses: number;
  leastMaxClasses: number;
  greatestMaxClasses: number;
}

export type Reply =
  | { type: 'ready'; facts: ModuleFacts }
  | ({ type: 'progress'; id: number } & Progress)
  | { type: 'result'; id: number; result: Result }
  | { type: 'value'; id: number; value: unknown }
  | { type: 'error'; id: number; error: CoreError };
