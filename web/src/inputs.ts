// The inputs: a bundled example or the person's own inventory (a file or
// typed text), a bundled chart or the person's own chart and diacritic table.
// A file's text is shown as the core decodes it, so that an edit keeps its
// symbols; a chart or table given as the inventory is recognised as such.
import { byId } from './dom';
import type { Engine } from './engine';
import type { Source } from './protocol';
import type { Shared } from './share';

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

// Which table a text is, from what it holds.
export function RoleOf(text: string): Role {
  if (/\bNoMoreFeatures\b/.test(text)) return 'chart';
  if (/\bEndOfRequirements\b/.test(text)) return 'diacritics';
  return 'inventory';
}

const roleNames: Record<Role, string> = { chart: 'feature chart', diacritics: 'diacritic table', inventory: 'inventory' };

// The name files take from an inventory nobody named.
const defaultName = 'inventory.inv';

export class Inputs {
  private own: Record<'chart' | 'diacritics', Source | null> = { chart: null, diacritics: null };
  // The inventory as given: an example's or a file's bytes until the text is edited.
  private inventoryBytes: Uint8Array | null = null;
  // Whether the name came with the inventory (an example's, a file's), so that it goes when the text is replaced.
  private nameGiven = false;
  // Counts the changes, so that a result can tell whether the inputs shown are still its own.
  version = 0;
  onChange: () => void = () => {};

  private readonly example = byId<HTMLSelectElement>('example');
  private readonly text = byId<HTMLTextAreaElement>('inventory-text');
  private readonly name = byId<HTMLInputElement>('inventory-name');
  private readonly maxClasses = byId<HTMLInputElement>('max-classes');

  constructor(private readonly engine: Engine) {
    this.example.replaceChildren(new Option('(your own inventory)', ''), ...exampleNames.map((name) => new Option(name.replace(/\.inv$/, ''), name)));
    this.example.addEventListener('change', () => this.pickExample(this.example.value));
    this.text.addEventListener('input', () => {
      this.inventoryBytes = null;
      if (this.example.value) this.example.value = '';
      byId('inventory-file-chosen').textContent = '';
      if (this.nameGiven) {
        this.name.value = defaultName;
        this.nameGiven = false;
      }
      this.changed();
    });
    this.name.addEventListener('input', () => {
      this.nameGiven = false;
      this.changed();
    });
    this.maxClasses.addEventListener('input', () => this.changed());
    byId('chart').addEventListener('change', () => this.changed());
    for (const role of ['chart', 'diacritics', 'inventory'] as const) {
      const input = byId<HTMLInputElement>(`${role}-file`);
      input.addEventListener('change', () => {
        const file = input.files?.[0];
        if (file) void this.given(role, file);
      });
    }
    byId('chart-file-clear').addEventListener('click', () => this.clearOwn('chart'));
    byId('diacritics-file-clear').addEventListener('click', () => this.clearOwn('diacritics'));
    this.watchDrops();
    this.pickExample('english.inv');
  }

  private changed(): void {
    ++this.version;
    this.onChange();
  }

  pickExample(name: string): void {
    this.example.value = name;
    if (!name) return;
    const text = exampleText(name);
    this.text.value = text;
    this.inventoryBytes = new TextEncoder().encode(text);
    this.name.value = name;
    this.nameGiven = true;
    byId('inventory-file-chosen').textContent = '';
    byId<HTMLInputElement>('inventory-file').value = '';
    this.changed();
  }

  // A file chosen for a role: an inventory that is a chart or a table is taken as that.
  private async given(role: Role, file: File): Promise<void> {
    const bytes = await this.read(file, role);
    const text = bytes && (await this.decoded(bytes, role));
    if (!bytes || text === null) return;
    const is = RoleOf(text);
    if (role === 'inventory' && is !== 'inventory') {
      byId<HTMLInputElement>('inventory-file').value = '';
      this.take(is, file.name, bytes, text);
      byId('inventory-file-chosen').textContent = `${file.name} is a ${roleNames[is]}, not an inventory: it was taken as the ${roleNames[is]}.`;
      return;
    }
    this.take(role, file.name, bytes, text);
  }

  // The file's bytes; null, with the reason beside the chooser, when the browser can't read it.
  private async read(file: File, role: Role): Promise<Uint8Array | null> {
    try {
      return new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      byId(`${role}-file-chosen`).textContent = `${file.name} could not be read: ${(error as Error).message}`;
      return null;
    }
  }

  // The core's reading of the bytes; null, with the reason beside the chooser, when it fails.
  private async decoded(bytes: Uint8Array, role: Role): Promise<string | null> {
    try {
      return await this.engine.decodeText(bytes);
    } catch (error) {
      byId(`${role}-file-chosen`).textContent = `It could not be read: ${(error as { message: string }).message}`;
      return null;
    }
  }

  private take(role: Role, name: string, bytes: Uint8Array, text: string): void {
    if (role === 'inventory') {
      this.inventoryBytes = bytes;
      this.text.value = text;
      this.name.value = name;
      this.nameGiven = true;
      this.example.value = '';
    } else {
      this.own[role] = { name, text: bytes };
    }
    byId(`${role}-file-chosen`).textContent = `Using ${name}`;
    this.changed();
  }

  private clearOwn(role: 'chart' | 'diacritics'): void {
    this.own[role] = null;
    byId<HTMLInputElement>(`${role}-file`).value = '';
    byId(`${role}-file-chosen`).textContent = '';
    this.changed();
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
        const bytes = await this.read(file, 'inventory');
        const text = bytes && (await this.decoded(bytes, 'inventory'));
        if (!bytes || text === null) continue;
        const role = RoleOf(text);
        this.take(role, file.name, bytes, text);
        named.push(`${file.name} as the ${roleNames[role]}`);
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
    const name = this.name.value.trim() || defaultName;
    return { name, text: this.inventoryBytes ?? this.text.value };
  }

  hasInventory(): boolean {
    return this.inventoryBytes !== null || this.text.value.trim() !== '';
  }

  // Why the inventory box can't be computed as an inventory; empty when it can.
  inventoryProblem(): string {
    const is = RoleOf(this.text.value);
    if (is === 'inventory') return '';
    return `The inventory box holds a ${roleNames[is]}, not an inventory: give it as the ${roleNames[is]} (drop its file above, or choose it under “${byId<HTMLInputElement>(`${is}-file`).labels?.[0]?.textContent ?? roleNames[is]}”), and one phone a line here.`;
  }

  // The inputs as a link carries them.
  shared(): Shared {
    return { chart: this.chart(), features: this.features(), diacritics: this.diacritics(), inventory: this.inventory(), maxClasses: this.maxClasses.value };
  }

  // The inputs a link carried; their texts shown as the core decodes them.
  async restore(shared: Shared): Promise<void> {
    const menu = byId<HTMLSelectElement>('chart');
    if ([...menu.options].some((option) => option.value === shared.chart)) menu.value = shared.chart;
    for (const role of ['chart', 'diacritics'] as const) {
      const source = role === 'chart' ? shared.features : shared.diacritics;
      this.own[role] = source;
      byId(`${role}-file-chosen`).textContent = source ? `Using ${source.name} (from the link)` : '';
    }
    const bytes = typeof shared.inventory.text === 'string' ? new TextEncoder().encode(shared.inventory.text) : shared.inventory.text;
    this.text.value = await this.engine.decodeText(bytes);
    this.inventoryBytes = bytes;
    this.example.value = '';
    this.name.value = shared.inventory.name;
    this.nameGiven = true;
    byId('inventory-file-chosen').textContent = '';
    if (shared.maxClasses) this.maxClasses.value = shared.maxClasses;
    this.changed();
  }
}
