// The inputs: a bundled example or the person's own inventory (a file or
// typed text), a bundled chart or the person's own chart and diacritic table.
import { byId } from './dom';
import type { Source } from './protocol';

const examples = import.meta.glob('../../data/examples/*.inv', {
  query: '?raw',
  import: 'default',
  eager: true,
}) as Record<string, string>;

export const exampleNames = Object.keys(examples)
  .map((path) => path.slice(path.lastIndexOf('/') + 1))
  .sort();

function exampleText(name: string): string {
  const path = Object.keys(examples).find((key) => key.endsWith('/' + name));
  return path ? examples[path] : '';
}

type Role = 'chart' | 'diacritics' | 'inventory';

// Which table a dropped file is, from what it holds.
export function RoleOf(text: string): Role {
  if (/\bNoMoreFeatures\b/.test(text)) return 'chart';
  if (/\bEndOfRequirements\b/.test(text)) return 'diacritics';
  return 'inventory';
}

const decoder = new TextDecoder('utf-8');

export class Inputs {
  private own: Record<'chart' | 'diacritics', Source | null> = { chart: null, diacritics: null };
  // The inventory as given: an example's or a file's bytes until the text is edited.
  private inventoryBytes: Uint8Array | null = null;
  onChange: () => void = () => {};

  private readonly example = byId<HTMLSelectElement>('example');
  private readonly text = byId<HTMLTextAreaElement>('inventory-text');
  private readonly name = byId<HTMLInputElement>('inventory-name');

  constructor() {
    this.example.append(new Option('(your own inventory)', ''));
    for (const name of exampleNames) this.example.append(new Option(name.replace(/\.inv$/, ''), name));
    this.example.addEventListener('change', () => this.pickExample(this.example.value));
    this.text.addEventListener('input', () => {
      this.inventoryBytes = null;
      if (this.example.value) this.example.value = '';
      byId('inventory-file-chosen').textContent = '';
      this.onChange();
    });
    this.name.addEventListener('input', () => this.onChange());
    for (const role of ['chart', 'diacritics', 'inventory'] as const) {
      const input = byId<HTMLInputElement>(`${role}-file`);
      input.addEventListener('change', async () => {
        const file = input.files?.[0];
        if (file) await this.take(role, file);
      });
    }
    byId('chart-file-clear').addEventListener('click', () => this.clearOwn('chart'));
    byId('diacritics-file-clear').addEventListener('click', () => this.clearOwn('diacritics'));
    this.watchDrops();
    this.pickExample('english.inv');
  }

  pickExample(name: string): void {
    this.example.value = name;
    if (!name) return;
    const text = exampleText(name);
    this.text.value = text;
    this.inventoryBytes = new TextEncoder().encode(text);
    this.name.value = name;
    byId('inventory-file-chosen').textContent = '';
    byId<HTMLInputElement>('inventory-file').value = '';
    this.onChange();
  }

  // A file given for one of the three roles.
  async take(role: Role, file: File): Promise<void> {
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (role === 'inventory') {
      this.inventoryBytes = bytes;
      this.text.value = decoder.decode(bytes);
      this.name.value = file.name;
      this.example.value = '';
    } else {
      this.own[role] = { name: file.name, text: bytes };
    }
    byId(`${role === 'chart' ? 'chart' : role}-file-chosen`).textContent = `Using ${file.name}`;
    this.onChange();
  }

  private clearOwn(role: 'chart' | 'diacritics'): void {
    this.own[role] = null;
    byId<HTMLInputElement>(`${role}-file`).value = '';
    byId(`${role}-file-chosen`).textContent = '';
    this.onChange();
  }

  private watchDrops(): void {
    const zone = byId('drop');
    const over = (event: DragEvent) => {
      event.preventDefault();
      zone.classList.add('over');
    };
    zone.addEventListener('dragenter', over);
    zone.addEventListener('dragover', over);
    zone.addEventListener('dragleave', () => zone.classList.remove('over'));
    zone.addEventListener('drop', async (event) => {
      event.preventDefault();
      zone.classList.remove('over');
      const files = [...(event.dataTransfer?.files ?? [])];
      const named: string[] = [];
      for (const file of files) {
        const role = RoleOf(decoder.decode(new Uint8Array(await file.arrayBuffer())));
        await this.take(role, file);
        named.push(`${file.name} as the ${role === 'chart' ? 'feature chart' : role === 'diacritics' ? 'diacritic table' : 'inventory'}`);
      }
      zone.textContent = named.length ? `Took ${named.join(', ')}.` : 'Nothing was dropped.';
    });
  }

  // The bundled charts the module names, the default chosen.
  offerCharts(names: string[], chosen: string): void {
    const menu = byId<HTMLSelectElement>('chart');
    menu.replaceChildren(...names.map((name) => new Option(name, name, name === chosen, name === chosen)));
    menu.disabled = false;
  }

  chart(): string {
    return byId<HTMLSelectElement>('chart').value;
  }

  features(): Source | null {
    return this.own.chart;
  }

  diacritics(): Source | null {
    return this.own.diacritics;
  }

  inventory(): Source {
    const name = this.name.value.trim() || 'inventory.inv';
    return { name, text: this.inventoryBytes ?? this.text.value };
  }

  hasInventory(): boolean {
    return this.inventoryBytes !== null || this.text.value.trim() !== '';
  }
}
