// The class browser: every class, or those holding a phone, or of two
// phones those holding both, exactly one or neither, kept by the core's
// filter as in the desktop program.
import { byId, counted, el, grouped } from './dom';
import type { Engine } from './engine';
import { anyPhone, type Relation, type Result, type Views } from './protocol';

const pageSize = 200;

// The filter's choices that relate the classes to two phones.
const relations: Record<string, Relation> = { both: 'Both', one: 'One', neither: 'Neither' };

export class ClassBrowser {
  private result: Result | null = null;
  private views: Views | null = null;
  private shown = 0;
  private kept: Int32Array | null = null; // classes numbered from 1; null for every class
  private asked = 0; // the filter's last question, so that an earlier answer is not shown after it
  private readonly filter = byId<HTMLSelectElement>('class-filter');
  private readonly first = byId<HTMLSelectElement>('class-phone-a');
  private readonly second = byId<HTMLSelectElement>('class-phone-b');
  private readonly list = byId<HTMLOListElement>('classes');
  private readonly more = byId<HTMLButtonElement>('more-classes');
  private readonly count = byId('class-count');

  constructor(private readonly engine: Engine) {
    for (const select of [this.filter, this.first, this.second]) select.addEventListener('change', () => void this.apply());
    this.more.addEventListener('click', () => this.page());
  }

  clear(): void {
    this.result = null;
    this.views = null;
    ++this.asked;
    this.kept = null;
    this.list.replaceChildren();
    this.count.textContent = '';
    this.more.hidden = true;
  }

  // Every class needs nothing of the worker; a filter chosen before asks it again.
  show(result: Result, views: Views): void {
    this.result = result;
    this.views = views;
    const before = [this.first.value, this.second.value];
    this.first.replaceChildren(...result.phones.map((phone, p) => new Option(phone.symbol, String(p + 1))));
    // The same options, parsed at once rather than made one by one.
    this.second.innerHTML = this.first.innerHTML;
    [this.first, this.second].forEach((select, s) => {
      if (before[s] && Number(before[s]) <= result.phones.length) select.value = before[s];
    });
    if (!this.second.value || this.second.value === this.first.value) this.second.selectedIndex = Math.min(1, result.phones.length - 1);
    this.enable();
    if (this.filter.value === 'all') this.showKept(null);
    else void this.apply();
  }

  private enable(): void {
    const mode = this.filter.value;
    this.second.disabled = mode === 'all' || mode === 'holding';
    this.first.disabled = mode === 'all';
  }

  private async apply(): Promise<void> {
    if (!this.result) return;
    this.enable();
    const mode = this.filter.value;
    if (mode === 'all') {
      ++this.asked;
      this.showKept(null);
      return;
    }
    // Those holding the first phone: that one alone. An empty box (no
    // phones) names a phone no class holds.
    const phone = (select: HTMLSelectElement) => (select.value ? Number(select.value) : -1);
    const relation = relations[mode];
    const first = phone(this.first);
    const second = relation ? phone(this.second) : anyPhone;
    const asked = ++this.asked;
    this.count.textContent = 'Filtering…';
    try {
      const kept = await this.engine.keptClasses(first, second, relation ?? 'Both');
      if (asked === this.asked) this.showKept(kept);
    } catch (error) {
      if (asked === this.asked) this.count.textContent = `The classes could not be filtered: ${(error as { message: string }).message}`;
    }
  }

  private showKept(kept: Int32Array | null): void {
    this.kept = kept;
    this.count.textContent = `${counted(this.keptCount(), 'class', 'classes')} of ${grouped(this.result!.classCount)}`;
    this.list.replaceChildren();
    this.shown = 0;
    this.page();
  }

  private page(): void {
    const result = this.result!;
    const { valueNames } = this.views!;
    const { values, valueStarts, members, memberStarts } = this.views!.classes;
    const items: HTMLElement[] = [];
    const end = Math.min(this.keptCount(), this.shown + pageSize);
    for (let i = this.shown; i < end; ++i) {
      const c = this.kept ? this.kept[i] - 1 : i;
      const names: string[] = [];
      for (let v = valueStarts[c]; v < valueStarts[c + 1]; ++v) names.push(valueNames[values[v]]);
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
    this.more.hidden = this.shown >= this.keptCount();
  }

  private keptCount(): number {
    return this.kept ? this.kept.length : (this.result?.classCount ?? 0);
  }
}

