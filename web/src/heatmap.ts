// The heat map: the core's SVG picture, in inventory or clustered order, with
// the pair under the pointer read out, and saved as SVG or PNG.
import { byId, setDownload } from './dom';
import type { Engine } from './engine';
import type { ExportRow, Result } from './protocol';

const decoder = new TextDecoder('utf-8');

export class HeatMap {
  private svg = '';
  private result: Result | null = null;
  private readonly box = byId('heatmap');
  private readonly clustered = byId<HTMLInputElement>('clustered');
  private readonly link = byId<HTMLAnchorElement>('download-svg');

  constructor(private readonly engine: Engine) {
    this.clustered.addEventListener('change', () => void this.draw());
    this.box.addEventListener('mouseover', (event) => {
      const square = (event.target as Element).closest('rect');
      const title = square?.querySelector('title');
      if (title) byId('hovered').textContent = title.textContent;
    });
    byId('download-png').addEventListener('click', () => void this.savePng());
  }

  async show(result: Result): Promise<void> {
    this.result = result;
    await this.draw();
  }

  // The picture among the export rows.
  private row(): ExportRow {
    return this.result!.exports.find((row) => row.picture)!;
  }

  private async draw(): Promise<void> {
    if (!this.result) return;
    const row = this.row();
    const bytes = await this.engine.exportFile(row.id, this.clustered.checked);
    this.svg = decoder.decode(bytes);
    // The core's picture, with its own XML prologue left out of the page.
    this.box.innerHTML = this.svg.replace(/^<\?xml[^>]*>\s*/, '');
    // Larger where there is room (a projector), up to twice its size; never
    // smaller than drawn, so that its labels stay legible (the box scrolls).
    const picture = this.box.querySelector('svg');
    const width = Number(picture?.getAttribute('width'));
    if (picture && width > 0) picture.style.width = `clamp(${width}px, 100%, ${2 * width}px)`;
    setDownload(this.link, bytes, this.result.fileNames[row.id], row.mediaType);
  }

  // The picture drawn at the chosen width, as the desktop program saves it.
  private async savePng(): Promise<void> {
    if (!this.result) return;
    const picture = this.box.querySelector('svg');
    if (!picture) return;
    const width = Math.max(200, Math.min(8000, Number(byId<HTMLInputElement>('png-width').value) || 2000));
    const scale = width / Number(picture.getAttribute('width'));
    const height = Math.round(Number(picture.getAttribute('height')) * scale);
    const row = this.row();
    const url = URL.createObjectURL(new Blob([this.svg], { type: row.mediaType }));
    try {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext('2d')!;
      context.drawImage(image, 0, 0, width, height);
      const png = await new Promise<Blob>((resolve, reject) =>
        canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('no picture'))), 'image/png'),
      );
      const link = document.createElement('a');
      link.href = URL.createObjectURL(png);
      link.download = this.result.fileNames[row.id].slice(0, -row.extension.length) + '.png';
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    } finally {
      URL.revokeObjectURL(url);
    }
  }
}
