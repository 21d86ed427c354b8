// The heat map: the core's picture, in inventory or clustered order, its
// squares painted by the worker; the pair under the pointer, or under the
// cursor the arrow keys move, read out; saved as SVG or PNG. A very large
// inventory's map waits for the person to ask for it.
import { byId, clearDownload, counted, el, setDownload } from './dom';
import type { Engine } from './engine';
import type { HeatMapPicture, Result, WrittenFile } from './protocol';

const svgNamespace = 'http://www.w3.org/2000/svg';
const prompt = 'Point at a square, or focus the map and use the arrow keys, to read its pair.';

export class HeatMap {
  private result: Result | null = null;
  private picture: HeatMapPicture | null = null;
  private file: WrittenFile | null = null;
  private cursor: { row: number; column: number } | null = null;
  private drawn = 0; // the drawing asked for last, so that an earlier one is not shown after it
  private readonly box = byId('heatmap');
  private readonly readout = byId('hovered');
  private readonly clustered = byId<HTMLInputElement>('clustered');
  private readonly link = byId<HTMLAnchorElement>('download-svg');
  private readonly notice = byId('heatmap-notice');
  private readonly problem = byId('heatmap-problem');

  constructor(private readonly engine: Engine) {
    this.clustered.addEventListener('change', () => void this.draw());
    byId('draw-heatmap').addEventListener('click', () => void this.draw());
    this.box.addEventListener('pointermove', (event) => this.point(event));
    this.box.addEventListener('keydown', (event) => this.key(event));
    byId('download-png').addEventListener('click', () => void this.savePng());
  }

  clear(): void {
    ++this.drawn;
    this.result = null;
    this.picture = null;
    this.file = null;
    this.cursor = null;
    this.box.replaceChildren();
    this.box.removeAttribute('tabindex');
    this.readout.textContent = prompt;
    this.notice.hidden = true;
    this.problem.textContent = '';
    this.clustered.checked = false;
    this.clustered.disabled = true;
    clearDownload(this.link);
  }

  // A new result: drawn when the worker sends its map, or first offered when it is large.
  start(result: Result, drawnUpTo: number): void {
    this.clear();
    this.result = result;
    if (result.phones.length > drawnUpTo) {
      const n = result.phones.length;
      byId('heatmap-size').textContent = `The heat map of ${counted(n, 'phone', 'phones')} has ${counted(n * n, 'square', 'squares')}; drawing it takes a while and much memory.`;
      this.notice.hidden = false;
    }
  }

  // The picture as a file, before it is drawn or when it can't be.
  offerFile(file: WrittenFile): void {
    this.file = file;
    if (file.blob) setDownload(this.link, file.blob, file.name, file.url);
    else this.problem.textContent = `The heat map could not be written: ${file.problem}`;
  }

  show(picture: HeatMapPicture): void {
    if (!this.result) return;
    this.notice.hidden = true;
    this.problem.textContent = '';
    this.picture = picture;
    this.offerFile(picture.file);
    this.box.innerHTML = picture.skeleton;
    const svg = this.box.querySelector('svg')!;
    const canvas = svg.querySelector<HTMLCanvasElement>('canvas.squares')!;
    canvas.width = picture.bitmap.width;
    canvas.height = picture.bitmap.height;
    canvas.getContext('bitmaprenderer')!.transferFromImageBitmap(picture.bitmap);
    // Larger where there is room (a projector), up to twice its size; never
    // smaller than drawn, so that its labels stay legible (the box scrolls).
    const width = Number(svg.getAttribute('width'));
    if (width > 0) svg.style.width = `clamp(${width}px, 100%, ${2 * width}px)`;
    this.box.tabIndex = 0;
    this.clustered.disabled = false;
    if (this.cursor) this.moveTo(this.cursor.row, this.cursor.column);
  }

  private async draw(): Promise<void> {
    if (!this.result) return;
    const drawn = ++this.drawn;
    this.notice.hidden = true;
    this.problem.textContent = 'Drawing the heat map…';
    try {
      const picture = await this.engine.heatMap(this.clustered.checked);
      if (drawn === this.drawn) this.show(picture);
    } catch (error) {
      if (drawn === this.drawn) this.problem.textContent = `The heat map could not be drawn: ${(error as { message: string }).message}`;
    }
  }

  // The square under the pointer, read from the picture's own places.
  private point(event: PointerEvent): void {
    const picture = this.picture;
    const svg = this.box.querySelector('svg');
    const matrix = svg?.getScreenCTM()?.inverse();
    if (!picture || !svg || !matrix) return;
    const at = new DOMPoint(event.clientX, event.clientY).matrixTransform(matrix);
    const row = Below(picture.rows, at.y);
    const column = Below(picture.columns, at.x);
    const square = row >= 0 && column >= 0 ? picture.at[row * picture.columns.length + column] : -1;
    if (square < 0 || at.x >= picture.x[square] + picture.width[square] || at.y >= picture.y[square] + picture.height[square]) return;
    this.readout.textContent = picture.titles[square];
  }

  private key(event: KeyboardEvent): void {
    const picture = this.picture;
    if (!picture) return;
    const moves: Record<string, [number, number]> = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
    const last = { row: picture.rows.length - 1, column: picture.columns.length - 1 };
    const now = this.cursor ?? { row: 0, column: 0 };
    let next: { row: number; column: number };
    if (event.key in moves) {
      const [down, right] = this.cursor ? moves[event.key] : [0, 0];
      next = { row: Math.max(0, Math.min(last.row, now.row + down)), column: Math.max(0, Math.min(last.column, now.column + right)) };
    } else if (event.key === 'Home') next = { row: now.row, column: 0 };
    else if (event.key === 'End') next = { row: now.row, column: last.column };
    else return;
    event.preventDefault();
    this.moveTo(next.row, next.column);
  }

  // The cursor on a square, its pair read out and the square kept in view.
  private moveTo(row: number, column: number): void {
    const picture = this.picture!;
    const square = picture.at[row * picture.columns.length + column];
    if (square < 0) return;
    this.cursor = { row, column };
    const svg = this.box.querySelector('svg')!;
    let mark = svg.querySelector<SVGRectElement>('rect.cursor');
    if (!mark) {
      mark = document.createElementNS(svgNamespace, 'rect');
      mark.setAttribute('class', 'cursor');
      svg.append(mark);
    }
    mark.setAttribute('x', String(picture.x[square]));
    mark.setAttribute('y', String(picture.y[square]));
    mark.setAttribute('width', String(picture.width[square]));
    mark.setAttribute('height', String(picture.height[square]));
    mark.scrollIntoView?.({ block: 'nearest', inline: 'nearest' });
    this.readout.textContent = picture.titles[square];
  }

  // The picture drawn at the chosen width, as the desktop program saves it.
  private async savePng(): Promise<void> {
    const file = this.file;
    const svg = this.box.querySelector('svg');
    if (!file?.blob || !svg) return;
    const width = Math.max(200, Math.min(8000, Number(byId<HTMLInputElement>('png-width').value) || 2000));
    const scale = width / Number(svg.getAttribute('width'));
    const height = Math.round(Number(svg.getAttribute('height')) * scale);
    const url = URL.createObjectURL(file.blob);
    try {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      canvas.getContext('2d')!.drawImage(image, 0, 0, width, height);
      const png = await new Promise<Blob>((resolve, reject) => canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('no picture'))), 'image/png'));
      const link = el('a', { href: URL.createObjectURL(png), download: file.name.replace(/\.svg$/, '') + '.png' });
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    } catch (error) {
      this.problem.textContent = `The PNG could not be made: ${(error as Error).message}`;
    } finally {
      URL.revokeObjectURL(url);
    }
  }
}

// The index of the last edge at or before `value`; -1 before the first.
function Below(edges: Float64Array, value: number): number {
  let low = 0;
  let high = edges.length - 1;
  let found = -1;
  while (low <= high) {
    const middle = (low + high) >> 1;
    if (edges[middle] <= value) {
      found = middle;
      low = middle + 1;
    } else high = middle - 1;
  }
  return found;
}
