// The core's heat map made quick to show, in the worker: its squares, tens of
// thousands of elements that would hold the page for seconds, are painted on
// a bitmap in their own colours and places, and the picture keeps its other
// elements (labels, legend) with a <foreignObject> where the squares were.
import type { HeatMapPicture, WrittenFile } from './protocol';

const decoder = new TextDecoder('utf-8');

// The longest side of the bitmap, in pixels. A few thousand would hold the
// page for a second while the browser takes the bitmap in; the page scales
// it up, each square a square of whole pixels.
const largestBitmap = 1024;

// The squares, each a column of these.
interface Squares {
  x: number[];
  y: number[];
  width: number[];
  height: number[];
  fill: string[];
  title: string[];
}

const entities: Record<string, string> = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

function Unescaped(text: string): string {
  return text.includes('&') ? text.replace(/&(amp|lt|gt|quot|apos);/g, (_, name: string) => entities[name]) : text;
}

function Attributes(tag: string): Record<string, string> {
  const attributes: Record<string, string> = {};
  for (const [, name, value] of tag.matchAll(/([\w:-]+)="([^"]*)"/g)) attributes[name] = value;
  return attributes;
}

// A square is a <rect> line carrying its pair's counts.
function IsSquare(line: string): boolean {
  return line.startsWith('<rect ') && line.includes(' data-shared="');
}

function Add(squares: Squares, x: string, y: string, width: string, height: string, fill: string | undefined, title: string | undefined): void {
  squares.x.push(Number(x));
  squares.y.push(Number(y));
  squares.width.push(Number(width));
  squares.height.push(Number(height));
  squares.fill.push(fill ?? 'black');
  squares.title.push(title === undefined ? '' : Unescaped(title));
}

// A square as the core writes it, attributes in its order; a square written
// otherwise is read attribute by attribute, only more slowly.
const squareLine = /<rect x="([^"]*)" y="([^"]*)" width="([^"]*)" height="([^"]*)" fill="([^"]*)"[^>\n]* data-shared="[^"\n]*"[^>\n]*>(?:<title>([^<\n]*)<\/title><\/rect>)?\n/y;

// The squares' lines from `start` on: the squares, and where their lines end.
function SquaresFrom(text: string, start: number): { squares: Squares; end: number } {
  const squares: Squares = { x: [], y: [], width: [], height: [], fill: [], title: [] };
  let at = start;
  while (at < text.length) {
    squareLine.lastIndex = at;
    const found = squareLine.exec(text);
    if (found) {
      Add(squares, found[1], found[2], found[3], found[4], found[5], found[6]);
      at = squareLine.lastIndex;
      continue;
    }
    const lineEnd = text.indexOf('\n', at);
    const line = text.slice(at, lineEnd < 0 ? text.length : lineEnd);
    if (!IsSquare(line)) break;
    const attributes = Attributes(line.slice(0, line.indexOf('>')));
    Add(squares, attributes.x, attributes.y, attributes.width, attributes.height, attributes.fill, /<title>([^<]*)<\/title>/.exec(line)?.[1]);
    at = lineEnd < 0 ? text.length : lineEnd + 1;
  }
  return { squares, end: at };
}

function Distinct(values: number[]): Float64Array {
  return Float64Array.from(new Set(values)).sort();
}

function Indexes(edges: Float64Array): Map<number, number> {
  const indexes = new Map<number, number>();
  edges.forEach((edge, index) => indexes.set(edge, index));
  return indexes;
}

// The picture as `svg` writes it, its squares painted; null when it has none.
export function PictureOf(svg: Uint8Array, file: WrittenFile, clustered: boolean): HeatMapPicture | null {
  const text = decoder.decode(svg);
  const start = text.search(/^<rect [^\n]* data-shared="/m);
  if (start < 0) return null;
  const { squares, end } = SquaresFrom(text, start);
  const count = squares.x.length;
  // The squares' group sets how they are outlined.
  const groupLine = text.slice(text.lastIndexOf('\n', start - 2) + 1, start - 1);
  const group = groupLine.startsWith('<g ') ? Attributes(groupLine) : {};

  const columns = Distinct(squares.x);
  const rows = Distinct(squares.y);
  const [columnOf, rowOf] = [Indexes(columns), Indexes(rows)];
  const column = new Int32Array(count);
  const row = new Int32Array(count);
  const at = new Int32Array(rows.length * columns.length).fill(-1);
  const byFill = new Map<string, number[]>();
  let [left, top, right, bottom] = [Infinity, Infinity, -Infinity, -Infinity];
  for (let k = 0; k < count; ++k) {
    column[k] = columnOf.get(squares.x[k])!;
    row[k] = rowOf.get(squares.y[k])!;
    at[row[k] * columns.length + column[k]] = k;
    [left, top] = [Math.min(left, squares.x[k]), Math.min(top, squares.y[k])];
    [right, bottom] = [Math.max(right, squares.x[k] + squares.width[k]), Math.max(bottom, squares.y[k] + squares.height[k])];
    const same = byFill.get(squares.fill[k]);
    if (same) same.push(k);
    else byFill.set(squares.fill[k], [k]);
  }

  // The squares make a grid: each is painted as `side` pixels a side, twice
  // the picture's size where that fits, its outline (the group's stroke) a
  // pixel's gap where the squares are large enough to show one.
  const cell = (right - left) / columns.length;
  const side = Math.max(1, Math.min(Math.round(2 * cell), Math.floor(largestBitmap / Math.max(rows.length, columns.length))));
  const canvas = new OffscreenCanvas(columns.length * side, rows.length * side);
  const paint = canvas.getContext('2d')!;
  const gap = group.stroke && group.stroke !== 'none' && side >= 8 ? 1 : 0;
  if (gap) {
    paint.fillStyle = group.stroke;
    paint.fillRect(0, 0, canvas.width, canvas.height);
  }
  const colours = [...byFill.keys()];
  if (colours.every((fill) => /^#[0-9a-f]{6}$/i.test(fill))) {
    // Colours as the core writes them: the pixels set straight, many times
    // sooner than a square at a time through the canvas.
    const image = paint.getImageData(0, 0, canvas.width, canvas.height);
    const pixels = new Uint32Array(image.data.buffer);
    for (const [fill, same] of byFill) {
      const [red, green, blue] = [1, 3, 5].map((at) => parseInt(fill.slice(at, at + 2), 16));
      // The pixels' bytes are red, green, blue, alpha in memory.
      const pixel = new Uint32Array(new Uint8Array([red, green, blue, 255]).buffer)[0];
      for (const k of same)
        for (let y = row[k] * side; y < (row[k] + 1) * side - gap; ++y) {
          const at = y * canvas.width + column[k] * side;
          pixels.fill(pixel, at, at + side - gap);
        }
    }
    paint.putImageData(image, 0, 0);
  } else {
    // A colour at a time: setting one costs more than a square.
    for (const [fill, same] of byFill) {
      paint.fillStyle = fill;
      for (const k of same) paint.fillRect(column[k] * side, row[k] * side, side - gap, side - gap);
    }
  }

  const place = `<foreignObject x="${left}" y="${top}" width="${right - left}" height="${bottom - top}"><canvas class="squares"></canvas></foreignObject>`;
  const skeleton = (text.slice(0, start) + place + '\n' + text.slice(end)).replace(/^<\?xml[^>]*>\s*/, '');
  return {
    clustered,
    file,
    skeleton,
    bitmap: canvas.transferToImageBitmap(),
    x: Float64Array.from(squares.x),
    y: Float64Array.from(squares.y),
    width: Float64Array.from(squares.width),
    height: Float64Array.from(squares.height),
    columns,
    rows,
    at,
    titles: squares.title,
  };
}
