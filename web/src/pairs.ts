// The pairs as a table: each pair of phones once, sortable by any column,
// drawn a page at a time.
import { byId, el } from './dom';
import type { Result, Views } from './protocol';

type Column = 'a' | 'b' | 'shared' | 'total' | 'value';

const columns: [Column, string][] = [
  ['a', 'phone'],
  ['b', 'other phone'],
  ['shared', 'classes holding both'],
  ['total', 'classes holding either'],
  ['value', 'similarity'],
];

const pageSize = 300;

// Each pair's numbers, pair k in the order the module lists them (i < j, row by row).
interface Pairs {
  a: Int32Array;
  b: Int32Array;
  shared: Int32Array;
  total: Int32Array;
  value: Float64Array; // NaN where no class holds either
  ratio: string[];
}

export class PairTable {
  private pairs: Pairs | null = null;
  private order = new Int32Array(0);
  private result: Result | null = null;
  private sortBy: Column = 'value';
  private descending = true;
  private shown = 0;
  private readonly table = byId<HTMLTableElement>('pairs');
  private readonly more = byId<HTMLButtonElement>('more-pairs');

  constructor() {
    this.more.addEventListener('click', () => this.page());
  }

  clear(): void {
    this.result = null;
    this.pairs = null;
    this.order = new Int32Array(0);
    this.table.tHead!.replaceChildren();
    this.table.tBodies[0].replaceChildren();
    this.more.hidden = true;
  }

  show(result: Result, views: Views): void {
    this.result = result;
    const n = result.phones.length;
    const count = (n * (n - 1)) / 2;
    const pairs: Pairs = { a: new Int32Array(count), b: new Int32Array(count), shared: new Int32Array(count), total: new Int32Array(count), value: new Float64Array(count), ratio: views.ratios };
    let k = 0;
    for (let i = 0; i < n; ++i)
      for (let j = i + 1; j < n; ++j, ++k) {
        pairs.a[k] = i;
        pairs.b[k] = j;
        pairs.shared[k] = views.shared[i * n + j];
        pairs.total[k] = views.total[i * n + j];
        pairs.value[k] = pairs.total[k] ? pairs.shared[k] / pairs.total[k] : NaN;
      }
    this.pairs = pairs;
    this.order = Int32Array.from({ length: count }, (_, k) => k);
    this.sort();
  }

  private sort(): void {
    const pairs = this.pairs!;
    const key = pairs[this.sortBy];
    const sign = this.descending ? -1 : 1;
    this.order.sort((x, y) => {
      const p = key[x];
      const q = key[y];
      if (Number.isNaN(p) !== Number.isNaN(q)) return Number.isNaN(p) ? 1 : -1;
      return (Number.isNaN(p) ? 0 : (p - q) * sign) || pairs.a[x] - pairs.a[y] || pairs.b[x] - pairs.b[y];
    });
    this.header();
    this.table.tBodies[0].replaceChildren();
    this.shown = 0;
    this.page();
  }

  private header(): void {
    const cells = columns.map(([key, label]) => {
      const sorted = key === this.sortBy;
      const button = el('button', { type: 'button', class: 'sort' }, label);
      button.addEventListener('click', () => {
        this.descending = sorted ? !this.descending : key === 'value' || key === 'shared' || key === 'total';
        this.sortBy = key;
        this.sort();
      });
      return el('th', { scope: 'col', 'aria-sort': sorted ? (this.descending ? 'descending' : 'ascending') : 'none' }, button);
    });
    this.table.tHead!.replaceChildren(el('tr', {}, ...cells));
  }

  private page(): void {
    const phones = this.result!.phones;
    const pairs = this.pairs!;
    const end = Math.min(this.order.length, this.shown + pageSize);
    const rows: HTMLElement[] = [];
    for (let i = this.shown; i < end; ++i) {
      const k = this.order[i];
      rows.push(
        el(
          'tr',
          {},
          el('td', { class: 'ipa' }, phones[pairs.a[k]].symbol),
          el('td', { class: 'ipa' }, phones[pairs.b[k]].symbol),
          el('td', { class: 'number' }, String(pairs.shared[k])),
          el('td', { class: 'number' }, String(pairs.total[k])),
          el('td', { class: 'number' }, pairs.ratio[k]),
        ),
      );
    }
    this.table.tBodies[0].append(...rows);
    this.shown = end;
    this.more.hidden = this.shown >= this.order.length;
    this.more.textContent = `Show more pairs (${(this.order.length - this.shown).toLocaleString('en')} left)`;
  }
}
