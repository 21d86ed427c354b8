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
  heatMapUpTo: number; // the most phones whose heat map is drawn along with the result
  // Whether the worker gives each file its blob: address, which holds the
  // page for long when a file is large; a page opened from disk can't use a worker's.
  addresses: boolean;
}

export type Request =
  | { type: 'init'; module: WebAssembly.Module }
  | ComputeRequest
  | { type: 'maxClassesProblem'; id: number; written: string; name: string }
  | { type: 'decode'; id: number; bytes: Uint8Array }
  | { type: 'heatMap'; id: number; clustered: boolean }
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

// The core's error as the module reports it.
export interface CoreError {
  message: string;
  file?: string;
  line?: number;
  column?: number;
  number: number; // -1: cancelled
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

// A file of the result, written by the worker as the command line writes it.
export interface WrittenFile {
  row: string; // its export row's id
  name: string; // "english.sbs"
  blob: Blob | null; // null when it could not be written
  url: string; // its blob: address, where the worker made one
  size: number;
  problem: string; // why it could not be written; empty when it was
}

// The class report or the similarity table: the file, and its first lines to show.
export interface ShownFile extends WrittenFile {
  head: string; // the first lines, with "\n" between them
  lines: number;
}

// A finished computation: what is shown first, with the two files every
// calculation writes. The views' data and the other files follow.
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
  exports: ExportRow[];
  files: ShownFile[]; // the rows written by every calculation, in row order
  milliseconds: number; // from the request to these files written
}

// What the views draw from.
export interface Views {
  valueNames: string[]; // slot 0 empty; "+voice" is value 2f - 1
  classes: { values: Int32Array; valueStarts: Int32Array; members: Int32Array; memberStarts: Int32Array };
  shared: Int32Array; // phones x phones
  total: Int32Array;
  // The pairs, numbered i < j row by row, most similar first, those no class holds last.
  pairOrder: Int32Array;
  // The similarities of the first pairs of that order, as the exports write
  // them; every pair's follow in a piece of their own.
  firstRatios: string[];
  features: { names: string[]; values: Int8Array };
}

// The core's heat map, its squares painted on a bitmap and the rest kept as
// the picture's own elements; the squares' places to read a pair by.
export interface HeatMapPicture {
  clustered: boolean;
  file: WrittenFile; // the picture as the command line writes it
  skeleton: string; // the picture, its squares replaced by a <foreignObject> holding a <canvas>
  bitmap: ImageBitmap;
  x: Float64Array; // each square's place and size, in the picture's units
  y: Float64Array;
  width: Float64Array;
  height: Float64Array;
  columns: Float64Array; // the squares' distinct left edges, ascending
  rows: Float64Array; // their distinct top edges, ascending
  at: Int32Array; // rows x columns: the square there, or -1
  titles: string[]; // each square's pair as the picture names it: "p b 3/5 = 0.6"
}

// A piece of a computation as the worker sends it, in this order: the
// result, the views' data, the heat map (unless its inventory has more
// phones than the request says), every pair's similarity (i < j, row by
// row), and every other file.
export type Piece =
  | { kind: 'result'; result: Result }
  | { kind: 'views'; views: Views }
  | { kind: 'ratios'; ratios: string[] }
  | { kind: 'heatMap'; picture: HeatMapPicture }
  | { kind: 'file'; file: WrittenFile };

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
  glosses: Record<string, string>; // feature name -> gloss
}

export type Reply =
  | { type: 'ready'; facts: ModuleFacts }
  | ({ type: 'progress'; id: number } & Progress)
  | { type: 'piece'; id: number; piece: Piece }
  | { type: 'value'; id: number; value: unknown }
  | { type: 'error'; id: number; error: CoreError };
