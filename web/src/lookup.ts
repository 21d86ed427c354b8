// The natural-class look-up: phones picked by clicking them, or feature
// values picked per feature; the core answers from the finished computation.
import { byId, el } from './dom';
import type { Engine } from './engine';
import type { Description, Result } from './protocol';

export class LookUp {
  private result: Result | null = null;
  private picked = new Set<number>();
  private values = new Map<number, number>(); // feature -> value number
  private readonly phoneBox = byId('phone-picker');
  private readonly valueBox = byId('value-picker');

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
  }

  show(result: Result): void {
    this.result = result;
    this.picked.clear();
    this.values.clear();
    this.phoneBox.replaceChildren(
      ...result.phones.map((phone, p) => {
        const button = el('button', { type: 'button', class: 'phone ipa', 'aria-pressed': 'false', 'data-phone': String(p + 1), title: phone.label }, phone.symbol);
        button.addEventListener('click', () => {
          const on = !this.picked.has(p + 1);
          if (on) this.picked.add(p + 1);
          else this.picked.delete(p + 1);
          button.setAttribute('aria-pressed', String(on));
          void this.answerPhones();
        });
        return button;
      }),
    );
    this.valueBox.replaceChildren(
      ...result.features.names.map((name, index) => {
        const f = index + 1;
        const id = `value-${f}`;
        const select = el('select', { id, 'data-feature': name }, new Option('any', ''), new Option('+', String(2 * f - 1)), new Option('−', String(2 * f)));
        select.addEventListener('change', () => {
          if (select.value) this.values.set(f, Number(select.value));
          else this.values.delete(f);
          void this.answerValues();
        });
        return el('div', { class: 'value' }, el('label', { for: id }, name), select);
      }),
    );
    byId('phone-answer').textContent = 'Pick phones above.';
    byId('value-answer').textContent = 'Pick feature values above.';
  }

  private symbols(phones: number[]): string {
    return phones.map((p) => this.result!.phones[p - 1].symbol).join(' ');
  }

  private definitions(description: Description): HTMLElement {
    const names = this.result!.valueNames;
    return el('ul', { class: 'definitions' }, ...description.smallest!.definitions.map((values) => el('li', {}, `[${values.map((k) => names[k]).join(' ')}]`)));
  }

  // What the core says of the phones, in sentences.
  private explain(description: Description, box: HTMLElement, lead: string): void {
    const asked = this.symbols(description.phones);
    box.replaceChildren();
    if (description.natural && description.smallest) {
      const count = description.smallest.definitions.length;
      box.append(
        el('p', { class: 'verdict yes' }, `${lead}${asked || 'No phone'} ${description.phones.length === 1 ? 'is a natural class by itself' : 'form a natural class'} (class ${description.smallest.number}).`),
        el('p', {}, count === 1 ? 'Its shortest definition:' : `Its ${count} shortest definitions:`),
        this.definitions(description),
      );
      return;
    }
    box.append(el('p', { class: 'verdict no' }, `${lead}${asked} ${description.phones.length === 1 ? 'is' : 'are'} not a natural class.`));
    if (!description.smallest) {
      box.append(el('p', {}, 'No natural class holds them all.'));
      return;
    }
    box.append(
      el('p', {}, `The smallest natural class holding them (class ${description.smallest.number}) is `, el('span', { class: 'ipa' }, this.symbols(description.smallest.members)), `; it adds `, el('strong', { class: 'ipa' }, this.symbols(description.added)), '. Defined by:'),
      this.definitions(description),
    );
  }

  private async answerPhones(): Promise<void> {
    const box = byId('phone-answer');
    if (this.picked.size === 0) {
      box.textContent = 'Pick phones above.';
      return;
    }
    try {
      this.explain(await this.engine.describe([...this.picked]), box, '');
    } catch (error) {
      box.textContent = (error as { message: string }).message;
    }
  }

  private async answerValues(): Promise<void> {
    const box = byId('value-answer');
    if (this.values.size === 0) {
      box.textContent = 'Pick feature values above.';
      return;
    }
    const names = this.result!.valueNames;
    const values = [...this.values.values()].sort((a, b) => a - b);
    try {
      const phones = await this.engine.pickedOut(values);
      const picked = `[${values.map((k) => names[k]).join(' ')}] picks out `;
      if (phones.length === 0) {
        box.replaceChildren(el('p', { class: 'verdict no' }, `${picked}no phone.`));
        return;
      }
      box.replaceChildren();
      const description = await this.engine.describe(phones);
      const listed = el('div');
      this.explain(description, listed, '');
      box.append(el('p', {}, picked, el('span', { class: 'ipa' }, this.symbols(phones)), '.'), listed);
    } catch (error) {
      box.textContent = (error as { message: string }).message;
    }
  }
}
