// The feature table (each phone's values once its diacritics have had their
// effects, drawn a slice of rows at a time) and the glossary of the chart's
// feature names.
import { byId, el } from './dom';
import type { Result, Views } from './protocol';
import { InSlices } from './slices';

// "delrel" with its gloss where the core has one.
export function Glossed(name: string, glosses: Record<string, string>): HTMLElement {
  const gloss = glosses[name];
  return gloss ? el('abbr', { title: gloss }, name) : el('span', {}, name);
}

export class FeatureTable {
  private readonly table = byId<HTMLTableElement>('features');

  clear(): void {
    this.table.replaceChildren();
  }

  async show(result: Result, views: Views, glosses: Record<string, string>, alive: () => boolean): Promise<void> {
    const { names, values } = views.features;
    const head = el('tr', {}, el('th', { scope: 'col' }, 'phone'), ...names.map((name) => el('th', { scope: 'col', class: 'feature' }, Glossed(name, glosses))));
    const body = el('tbody');
    this.table.replaceChildren(el('thead', {}, head), body);
    await InSlices(
      result.phones.length,
      (p) => {
        const cells = names.map((_, f) => {
          const value = values[p * names.length + f];
          return el('td', { class: value > 0 ? 'plus' : value < 0 ? 'minus' : 'zero' }, value > 0 ? '+' : value < 0 ? '−' : '0');
        });
        body.append(el('tr', {}, el('th', { scope: 'row', class: 'ipa' }, result.phones[p].symbol), ...cells));
      },
      alive,
    );
  }
}

// The chart's feature names, each with its gloss.
export function ShowGlossary(names: string[], glosses: Record<string, string>): void {
  byId('glossary').replaceChildren(
    ...names.flatMap((name) => [el('dt', {}, name), el('dd', {}, glosses[name] ?? 'no gloss: a name of this chart alone')]),
  );
}

export function ClearGlossary(): void {
  byId('glossary').replaceChildren();
}
