// The pairs as a table: each pair of phones once, sortable by any column.
import { byId, el } from './dom';
import type { Result } from './protocol';

interface Row {
  a: number;
  b: number;
  shared: number;
  total: number;
  ratio: string;
  value: number; // for sorting; NaN last
}

type Column = 'a' | 'b' | 'shared' | 'total' | 'value';

const columns: [Column, string][] = [
  ['a', 'phone'],
  ['b', 'other phone'],
  ['shared', 'classes holding both'],
  ['total', 'classes holding either'],
  ['value', 'similarity'],
];

const pageSize = 300;

export class PairTable {
  private rows: Row[] = [];
  private result: Result | null = null;
  private sortBy: Column = 'value';
  private descending = true;
  private shown = 0;
  private readonly table = byId<HTMLTableElement>('pairs');
  private readonly more = byId<HTMLButtonElement>('more-pairs');

  constructor() {
    this.more.addEventListener('click', () => this.page());
  }

  show(result: Result): void {
    this.result = result;
    const n = result.phones.length;
    this.rows = [];
    let index = 0;
    for (let i = 0; i < n; ++i)
      for (let j = i + 1; j < n; ++j) {
        const shared = result.shared[i * n + j];
        const total = result.total[i * n + j];
        this.rows.push({ a: i, b: j, shared, total, ratio: result.ratios[index++], value: total ? shared / total : NaN });
      }
    this.sort();
  }

  private sort(): void {
    const key = this.sortBy;
    const sign = this.descending ? -1 : 1;
    this.rows.sort((x, y) => {
      const p = x[key];
      const q = y[key];
      if (Number.isNaN(p) !== Number.isNaN(q)) return Number.isNaN(p) ? 1 : -1;
      const order = (Number.isNaN(p) ? 0 : (p - q) * sign) || x.a - y.a || x.b - y.b;
      return order;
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
    const end = Math.min(this.rows.length, this.shown + pageSize);
    const rows: HTMLElement[] = [];
    for (let i = this.shown; i < end; ++i) {
      const row = this.rows[i];
      rows.push(
        el(
          'tr',
          {},
          el('td', { class: 'ipa' }, phones[row.a].symbol),
          el('td', { class: 'ipa' }, phones[row.b].symbol),
          el('td', { class: 'number' }, String(row.shared)),
          el('td', { class: 'number' }, String(row.total)),
          el('td', { class: 'number' }, row.ratio),
        ),
      );
    }
    this.table.tBodies[0].append(...rows);
    this.shown = end;
    this.more.hidden = this.shown >= this.rows.length;
    this.more.textContent = `Show more pairs (${(this.rows.length - this.shown).toLocaleString('en')} left)`;
  }
}
