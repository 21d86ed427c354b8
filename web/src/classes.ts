// The class browser: every class, or those holding a phone, or of two
// phones those holding both, exactly one or neither, as the desktop program
// filters them.
import { byId, counted, el } from './dom';
import type { Result } from './protocol';

const pageSize = 200;

export class ClassBrowser {
  private result: Result | null = null;
  private shown = 0;
  private kept: number[] = [];
  private readonly filter = byId<HTMLSelectElement>('class-filter');
  private readonly first = byId<HTMLSelectElement>('class-phone-a');
  private readonly second = byId<HTMLSelectElement>('class-phone-b');
  private readonly list = byId<HTMLOListElement>('classes');
  private readonly more = byId<HTMLButtonElement>('more-classes');

  constructor() {
    for (const select of [this.filter, this.first, this.second]) select.addEventListener('change', () => this.apply());
    this.more.addEventListener('click', () => this.page());
  }

  show(result: Result): void {
    this.result = result;
    for (const select of [this.first, this.second]) {
      const before = select.value;
      select.replaceChildren(...result.phones.map((phone, p) => new Option(phone.symbol, String(p + 1))));
      if (before && Number(before) <= result.phones.length) select.value = before;
    }
    if (!this.second.value || this.second.value === this.first.value) this.second.selectedIndex = Math.min(1, result.phones.length - 1);
    this.apply();
  }

  private holds(c: number, phone: number): boolean {
    const { members, memberStarts } = this.result!.classes;
    for (let i = memberStarts[c]; i < memberStarts[c + 1]; ++i) if (members[i] === phone) return true;
    return false;
  }

  private apply(): void {
    if (!this.result) return;
    const mode = this.filter.value;
    const a = Number(this.first.value);
    const b = Number(this.second.value);
    this.second.disabled = mode === 'all' || mode === 'holding';
    this.first.disabled = mode === 'all';
    this.kept = [];
    for (let c = 0; c < this.result.classCount; ++c) {
      const held = mode === 'all' ? 0 : Number(this.holds(c, a)) + (mode === 'holding' ? 0 : Number(this.holds(c, b)));
      const keep =
        mode === 'all' ||
        (mode === 'holding' && held === 1) ||
        (mode === 'both' && held === 2) ||
        (mode === 'one' && held === 1) ||
        (mode === 'neither' && held === 0);
      if (keep) this.kept.push(c);
    }
    byId('class-count').textContent = `${counted(this.kept.length, 'class', 'classes')} of ${this.result.classCount.toLocaleString('en')}`;
    this.list.replaceChildren();
    this.shown = 0;
    this.page();
  }

  private page(): void {
    const result = this.result!;
    const { values, valueStarts, members, memberStarts } = result.classes;
    const items: HTMLElement[] = [];
    const end = Math.min(this.kept.length, this.shown + pageSize);
    for (let i = this.shown; i < end; ++i) {
      const c = this.kept[i];
      const names: string[] = [];
      for (let v = valueStarts[c]; v < valueStarts[c + 1]; ++v) names.push(result.valueNames[values[v]]);
      const phones: string[] = [];
      for (let m = memberStarts[c]; m < memberStarts[c + 1]; ++m) phones.push(result.phones[members[m] - 1].symbol);
      items.push(
        el(
          'li',
          { value: String(c + 1) },
          el('span', { class: 'values' }, `[${names.join(' ')}]`),
          ' ',
          el('span', { class: 'ipa members' }, phones.length ? phones.join(' ') : '(no phone)'),
        ),
      );
    }
    this.list.append(...items);
    this.shown = end;
    this.more.hidden = this.shown >= this.kept.length;
  }
}
