"""Phones looked up in a result: by their feature values (phones_with), as a
natural class or not (describe), and pairs by their names in either order
(sim), in one result and across many."""

import pytest

import tarnwick

# A dental t, a retroflex one, and what frames them.
PLACES = ["p", "t̪", "ʈ", "k", "b", "m"]


@pytest.fixture(scope="module")
def places():
    return tarnwick.calc(PLACES)


@pytest.mark.parametrize("values, phones", [
    (["-voice", "-continuant", "+coronal", "+anterior"], ["t̪"]),
    (["\u2212voice", "+coronal"], ["t̪", "ʈ"]),  # a typed minus sign
    ("+voice", ["b", "m"]),
    (["+voice", "-voice"], []),
    ([], PLACES),
], ids=["voiceless anterior stops", "minus sign", "one value", "none", "no value"])
def test_phones_picked_out_by_their_values(places, values, phones):
    assert places.phones_with(values) == phones


@pytest.mark.parametrize("phones, natural, definitions, members, added", [
    (["p", "t̪", "k"], False, [("-voice",)], ("p", "t̪", "ʈ", "k"), ("ʈ",)),
    (["k", "p", "k"], True, [("-voice", "-coronal")], ("p", "k"), ()),
    (["p", "ʈ", "b"], False, [("-sonorant", "-dorsal"), ("-delrel", "-dorsal"), ("-nasal", "-dorsal")],
     ("p", "t̪", "ʈ", "b"), ("t̪",)),
    ("m", True, [("+sonorant",), ("+nasal",)], ("m",), ()),
], ids=["adds one", "in any order, once", "every shortest definition", "one phone"])
def test_a_set_of_phones_described(places, phones, natural, definitions, members, added):
    described = places.describe(phones)

    asked = [phones] if isinstance(phones, str) else phones
    assert described.phones == tuple(p for p in PLACES if p in asked)
    assert (described.natural, list(described.definitions), described.members, described.added) == (
        natural, definitions, members, added)
    # Said as the command line says it.
    assert str(described) == "\n".join(described.lines) and described.lines[-len(definitions):] == tuple(
        f"[{' '.join(definition)}]" for definition in definitions)
    # The class is the result's own, numbered as its classes are.
    found = places.classes[described.index]
    assert found.values == described.definitions[0]
    assert tuple(PLACES[m] for m in found.members) == described.members


def test_phones_no_class_holds(tables):
    # voice, nasal and sonorant: nothing p and m share.
    described = tarnwick.calc(["p", "b", "m"], **tables.options()).describe(["m", "p"])

    assert described == tarnwick.Description(("p", "m"), False, (), (), (), None, (
        "p m are not a natural class.", "No natural class holds them all."))


@pytest.mark.parametrize("look_up, message", [
    (lambda r: r.phones_with(["+voice", "+voyce"]), "no feature value '+voyce' in the chart"),
    (lambda r: r.describe(["p", "q"]), "no phone 'q' in places"),
    (lambda r: r.sim("p", "q"), "no phone 'q' in places"),
], ids=["value", "phone described", "phone of a pair"])
def test_a_name_not_there_is_a_key_error(look_up, message):
    result = tarnwick.calc_many({"places": PLACES}, progress=False)["places"]
    with pytest.raises(KeyError) as raised:
        look_up(result)
    assert raised.value.args == (message,)


def test_a_pair_by_its_names_in_either_order_and_any_spelling(tables):
    # The inventory writes ã decomposed; it is asked for precomposed.
    result = tarnwick.calc(["p", "t", "a\u0303"])
    assert result.sim("\u00e3", "p") == result.sim("p", "a\u0303") == result.similarity[0, 2]
    assert result.sim("t", "p") == result.sim("p", "t") == result.similarity[0, 1]


@pytest.fixture(scope="module")
def corpus():
    # t written dental in one, b before p in another, no t at all in the last.
    return tarnwick.calc_many({"plain": ["p", "b", "t", "d"], "dental": ["b", "p", "t̪", "d̪"], "none": ["p", "b"]},
                              progress=False)


def test_t_and_its_dental_matched_across_inventories(corpus):
    voiceless = corpus.phones_with(["-voice", "-continuant", "+coronal", "+anterior"])
    voiced = corpus.phones_with(["+voice", "-continuant", "+coronal", "+anterior"])

    assert voiceless == {"plain": ["t"], "dental": ["t̪"], "none": []}
    assert voiced == {"plain": ["d"], "dental": ["d̪"], "none": []}
    # The question this answers: t–d beside p–b, in every inventory that has them.
    t_d = {name: corpus[name].sim(voiceless[name][0], voiced[name][0]) for name in corpus.names if voiceless[name]}
    assert t_d == {"plain": corpus["plain"].similarity[2, 3], "dental": corpus["dental"].similarity[2, 3]}


def test_pairs_of_many_in_either_order(corpus):
    assert corpus.sim("b", "p") == corpus.sim("p", "b")
    assert list(corpus.sim("p", "b")) == ["plain", "dental", "none"]
    assert corpus.sim("p", "t") == {"plain": corpus["plain"].similarity[0, 2]}


def test_a_value_no_chart_has_is_an_error_over_many_too(corpus):
    # Not an inventory lacking the phone, which a dict by name leaves out.
    with pytest.raises(KeyError, match="no feature value '-voyce' in the chart"):
        corpus.phones_with(["-voyce"])


def test_many_described_where_they_have_the_phones(corpus):
    described = corpus.describe(["p", "b"])

    assert list(described) == ["plain", "dental", "none"]
    assert described["dental"].phones == ("b", "p")
    assert corpus.describe(["t", "d"]) == {"plain": corpus["plain"].describe(["t", "d"])}
