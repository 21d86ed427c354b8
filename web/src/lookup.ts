// The natural-class look-up: phones picked by clicking them, or feature
// values picked per feature; the core answers from the finished computation.
// The phones are one stop of the Tab key, moved through with the arrow keys.
import { byId, el } from './dom';
import type { Engine } from './engine';
import type { Description, Result, Views } from './protocol';

export class LookUp {
  private result: Result | null = null;
  private views: Views | null = null;
  private picked = new Set<number>();
  private values = new Map<number, number>(); // feature -> value number
  private asked = { phones: 0, values: 0 }; // the last question of each box, so that an earlier answer is not shown after it
  private readonly phoneBox = byId('phone-picker');
  private readonly valueBox = byId('value-picker');
  private readonly phoneAnswer = byId('phone-answer');
  private readonly valueAnswer = byId('value-answer');

  constructor(private readonly engine: Engine) {
    byId('clear-phones').addEventListener('click', () => {
      this.picked.clear();
      for (const button of this.phoneBox.querySelectorAll('button')) button.setAttribute('aria-pressed', 'false');
      void this.answerPhones();
    });
    byId('clear-values').addEventListener('click', () => {
      this.values.clear();
      for (const select of this.valueBox.querySelectorAll('select')) select.value = '';
      void this.answerValues();
    });
    this.phoneBox.addEventListener('keydown', (event) => this.move(event));
    this.phoneBox.addEventListener('click', (event) => {
      const button = (event.target as Element).closest<HTMLButtonElement>('button[data-phone]');
      if (button) this.toggle(button);
    });
  }

  clear(): void {
    this.result = null;
    this.views = null;
    this.picked.clear();
    this.values.clear();
    ++this.asked.phones;
    ++this.asked.values;
    this.phoneBox.replaceChildren();
    this.valueBox.replaceChildren();
    this.phoneAnswer.replaceChildren();
    this.valueAnswer.replaceChildren();
  }

  show(result: Result, views: Views, glosses: Record<string, string>): void {
    this.clear();
    this.result = result;
    this.views = views;
    this.phoneBox.replaceChildren(
      ...result.phones.map((phone, p) =>
        el('button', { type: 'button', class: 'phone ipa', 'aria-pressed': 'false', 'data-phone': String(p + 1), title: phone.label, tabindex: p === 0 ? '0' : '-1' }, phone.symbol),
      ),
    );
    this.valueBox.replaceChildren(
      ...views.features.names.map((name, index) => {
        const f = index + 1;
        const id = `value-${f}`;
        const select = el('select', { id, 'data-feature': name }, new Option('any', ''), new Option('+', String(2 * f - 1)), new Option('−', String(2 * f)));
        select.addEventListener('change', () => {
          if (select.value) this.values.set(f, Number(select.value));
          else this.values.delete(f);
          void this.answerValues();
        });
        const gloss = glosses[name];
        return el('div', { class: 'value' }, el('label', { for: id }, el('span', { class: 'feature-name' }, name), gloss ? el('span', { class: 'visually-hidden' }, ': ') : null, gloss ? el('span', { class: 'gloss' }, gloss) : null), select);
      }),
    );
    this.phoneAnswer.textContent = 'Pick phones above.';
    this.valueAnswer.textContent = 'Pick feature values above.';
  }

  private toggle(button: HTMLButtonElement): void {
    const phone = Number(button.dataset.phone);
    const on = !this.picked.has(phone);
    if (on) this.picked.add(phone);
    else this.picked.delete(phone);
    button.setAttribute('aria-pressed', String(on));
    this.focusPhone(button);
    void this.answerPhones();
  }

  // The arrow keys, Home and End move among the phones; Tab leaves them.
  private move(event: KeyboardEvent): void {
    const buttons = [...this.phoneBox.querySelectorAll<HTMLButtonElement>('button')];
    const at = buttons.indexOf(document.activeElement as HTMLButtonElement);
    if (at < 0) return;
    const steps: Record<string, number> = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1, Home: -at, End: buttons.length - 1 - at };
    if (!(event.key in steps)) return;
    event.preventDefault();
    const next = buttons[Math.max(0, Math.min(buttons.length - 1, at + steps[event.key]))];
    this.focusPhone(next);
    next.focus();
  }

  private focusPhone(button: HTMLButtonElement): void {
    for (const other of this.phoneBox.querySelectorAll('button')) other.tabIndex = -1;
    button.tabIndex = 0;
  }

  private symbols(phones: number[]): string {
    return phones.map((p) => this.result!.phones[p - 1].symbol).join(' ');
  }

  private definitions(description: Description): HTMLElement {
    const names = this.views!.valueNames;
    return el('ul', { class: 'definitions' }, ...description.smallest!.definitions.map((values) => el('li', {}, `[${values.map((k) => names[k]).join(' ')}]`)));
  }

  // What the core says of the phones, in sentences.
  private explain(description: Description, box: HTMLElement): void {
    const asked = this.symbols(description.phones);
    box.replaceChildren();
    if (description.natural && description.smallest) {
      const count = description.smallest.definitions.length;
      box.append(
        el('p', { class: 'verdict yes' }, `${asked || 'No phone'} ${description.phones.length === 1 ? 'is a natural class by itself' : 'form a natural class'} (class ${description.smallest.number}).`),
        el('p', {}, count === 1 ? 'Its shortest definition:' : `Its ${count} shortest definitions:`),
        this.definitions(description),
      );
      return;
    }
    box.append(el('p', { class: 'verdict no' }, `${asked} ${description.phones.length === 1 ? 'is' : 'are'} not a natural class.`));
    if (!description.smallest) {
      box.append(el('p', {}, 'No natural class holds them all.'));
      return;
    }
    const count = description.smallest.definitions.length;
    box.append(
      el('p', {}, `The smallest natural class holding them (class ${description.smallest.number}) is `, el('span', { class: 'ipa' }, this.symbols(description.smallest.members)), `; it adds `, el('strong', { class: 'ipa' }, this.symbols(description.added)), count === 1 ? '. Its shortest definition:' : `. Its ${count} shortest definitions:`),
      this.definitions(description),
    );
  }

  private async answerPhones(): Promise<void> {
    const asked = ++this.asked.phones;
    if (this.picked.size === 0) {
      this.phoneAnswer.textContent = 'Pick phones above.';
      return;
    }
    try {
      const description = await this.engine.describe([...this.picked]);
      if (asked === this.asked.phones) this.explain(description, this.phoneAnswer);
    } catch (error) {
      if (asked === this.asked.phones) this.phoneAnswer.textContent = (error as { message: string }).message;
    }
  }

  private async answerValues(): Promise<void> {
    const asked = ++this.asked.values;
    if (this.values.size === 0) {
      this.valueAnswer.textContent = 'Pick feature values above.';
      return;
    }
    const names = this.views!.valueNames;
    const values = [...this.values.values()].sort((a, b) => a - b);
    try {
      const phones = await this.engine.pickedOut(values);
      const picked = `[${values.map((k) => names[k]).join(' ')}] picks out `;
      if (phones.length === 0) {
        if (asked === this.asked.values) this.valueAnswer.replaceChildren(el('p', { class: 'verdict no' }, `${picked}no phone.`));
        return;
      }
      const description = await this.engine.describe(phones);
      if (asked !== this.asked.values) return;
      const listed = el('div');
      this.explain(description, listed);
      this.valueAnswer.replaceChildren(el('p', {}, picked, el('span', { class: 'ipa' }, this.symbols(phones)), '.'), listed);
    } catch (error) {
      if (asked === this.asked.values) this.valueAnswer.textContent = (error as { message: string }).message;
    }
  }
}
