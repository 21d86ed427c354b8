// The core's heat map made quick to show, in the worker: its squares, tens of
// thousands of elements that would hold the page for seconds, are painted on
// a bitmap in their own colours and places, and the picture keeps its other
// elements (labels, legend) with a <foreignObject> where the squares were.
import type { HeatMapPicture, WrittenFile } from './protocol';

const decoder = new TextDecoder('utf-8');

// The longest side of the bitmap, in pixels: twice the picture's size up to this.
const largestBitmap = 4096;

interface Square {
  x: number;
  y: number;
  width: number;
  height: number;
  fill: string;
  title: string;
}

const entities: Record<string, string> = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

function Unescaped(text: string): string {
  return text.replace(/&(amp|lt|gt|quot|apos);/g, (_, name: string) => entities[name]);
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

function SquareOf(line: string): Square {
  const attributes = Attributes(line.slice(0, line.indexOf('>')));
  const title = /<title>([^<]*)<\/title>/.exec(line);
  return {
    x: Number(attributes.x),
    y: Number(attributes.y),
    width: Number(attributes.width),
    height: Number(attributes.height),
    fill: attributes.fill ?? 'black',
    title: title ? Unescaped(title[1]) : '',
  };
}

function Distinct(values: number[]): Float64Array {
  return Float64Array.from(new Set(values)).sort();
}

// The picture as `svg` writes it, its squares painted; null when it has none.
export function PictureOf(svg: Uint8Array, file: WrittenFile, clustered: boolean): HeatMapPicture | null {
  const text = decoder.decode(svg);
  const lines = text.split('\n');
  const first = lines.findIndex(IsSquare);
  if (first < 0) return null;
  let last = first;
  while (last + 1 < lines.length && IsSquare(lines[last + 1])) ++last;
  const squares = lines.slice(first, last + 1).map(SquareOf);
  // The squares' group sets how they are outlined.
  const group = first > 0 && lines[first - 1].startsWith('<g ') ? Attributes(lines[first - 1]) : {};

  let [left, top, right, bottom] = [Infinity, Infinity, -Infinity, -Infinity];
  for (const s of squares) {
    [left, top] = [Math.min(left, s.x), Math.min(top, s.y)];
    [right, bottom] = [Math.max(right, s.x + s.width), Math.max(bottom, s.y + s.height)];
  }
  const scale = Math.min(2, largestBitmap / Math.max(right - left, bottom - top));
  const canvas = new OffscreenCanvas(Math.ceil((right - left) * scale), Math.ceil((bottom - top) * scale));
  const paint = canvas.getContext('2d')!;
  paint.scale(scale, scale);
  paint.translate(-left, -top);
  for (const square of squares) {
    paint.fillStyle = square.fill;
    paint.fillRect(square.x, square.y, square.width, square.height);
  }
  if (group.stroke && group.stroke !== 'none') {
    paint.strokeStyle = group.stroke;
    paint.lineWidth = Number(group['stroke-width'] ?? 1);
    for (const square of squares) paint.strokeRect(square.x, square.y, square.width, square.height);
  }

  const columns = Distinct(squares.map((s) => s.x));
  const rows = Distinct(squares.map((s) => s.y));
  const at = new Int32Array(rows.length * columns.length).fill(-1);
  const columnOf = new Map(Array.from(columns, (x, c) => [x, c]));
  const rowOf = new Map(Array.from(rows, (y, r) => [y, r]));
  squares.forEach((s, k) => (at[rowOf.get(s.y)! * columns.length + columnOf.get(s.x)!] = k));

  const place = `<foreignObject x="${left}" y="${top}" width="${right - left}" height="${bottom - top}"><canvas class="squares"></canvas></foreignObject>`;
  const skeleton = [...lines.slice(0, first), place, ...lines.slice(last + 1)].join('\n').replace(/^<\?xml[^>]*>\s*/, '');
  return {
    clustered,
    file,
    skeleton,
    bitmap: canvas.transferToImageBitmap(),
    x: Float64Array.from(squares, (s) => s.x),
    y: Float64Array.from(squares, (s) => s.y),
    width: Float64Array.from(squares, (s) => s.width),
    height: Float64Array.from(squares, (s) => s.height),
    columns,
    rows,
    at,
    titles: squares.map((s) => s.title),
  };
}
