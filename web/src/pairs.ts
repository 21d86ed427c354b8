// The pairs as a table: each pair of phones once, most similar first as the
// worker sorted them, sortable by any column, drawn a page at a time.
import { byId, el, grouped } from './dom';
import { type Column, type PairNumbers, PairNumbersOf, SortedPairs } from './pairorder';
import type { Result, Views } from './protocol';

const columns: [Column, string][] = [
  ['a', 'phone'],
  ['b', 'other phone'],
  ['shared', 'classes holding both'],
  ['total', 'classes holding either'],
  ['value', 'similarity'],
];

const pageSize = 300;

export class PairTable {
  private pairs: PairNumbers | null = null;
  private ratios: string[] | null = null; // every pair's, once the worker has sent them
  private firstRatios = new Map<number, string>(); // the first pairs' until then
  private waiting: [number, HTMLElement][] = []; // cells shown before their pair's similarity came
  private order: Int32Array = new Int32Array(0);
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
    this.ratios = null;
    this.firstRatios.clear();
    this.waiting = [];
    this.order = new Int32Array(0);
    this.table.tHead!.replaceChildren();
    this.table.tBodies[0].replaceChildren();
    this.more.hidden = true;
  }

  show(result: Result, views: Views): void {
    this.result = result;
    this.pairs = PairNumbersOf(result.phones.length, views.shared, views.total);
    this.firstRatios = new Map(views.firstRatios.map((ratio, i) => [views.pairOrder[i], ratio]));
    this.sortBy = 'value';
    this.descending = true;
    this.showOrder(views.pairOrder);
  }

  // Every pair's similarity, written into the cells that waited for it; it may come before the table is drawn.
  takeRatios(ratios: string[]): void {
    this.ratios = ratios;
    for (const [k, cell] of this.waiting) cell.textContent = ratios[k];
    this.waiting = [];
  }

  private ratioCell(k: number): HTMLElement {
    const known = this.ratios?.[k] ?? this.firstRatios.get(k);
    const cell = el('td', { class: 'number' }, known ?? '…');
    if (known === undefined) this.waiting.push([k, cell]);
    return cell;
  }

  private showOrder(order: Int32Array): void {
    this.order = order;
    this.header();
    this.table.tBodies[0].replaceChildren();
    this.waiting = [];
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
        this.showOrder(SortedPairs(this.pairs!, key, this.descending));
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
          this.ratioCell(k),
        ),
      );
    }
    this.table.tBodies[0].append(...rows);
    this.shown = end;
    this.more.hidden = this.shown >= this.order.length;
    this.more.textContent = `Show more pairs (${grouped(this.order.length - this.shown)} left)`;
  }
}
