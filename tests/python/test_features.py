"""tarnwick.features gives every phone's feature values after its diacritics."""

import numpy as np

import tarnwick


def test_a_diacritic_overrides_the_base_segments_value(tables):
    table = tarnwick.features(["p", "b\u0325", "m", "x"], **tables.options())

    assert table.feature_names == ["voice", "nasal", "sonorant"]
    assert table.symbols == ["p", "b\u0325", "m"]
    assert table.values.dtype == np.int8
    np.testing.assert_array_equal(table.values, [[-1, -1, -1], [-1, -1, -1], [1, 1, 1]])
    assert table.bundle("m") == {"voice": 1, "nasal": 1, "sonorant": 1}
    assert [u.symbol for u in table.unusable] == ["x"]


def test_unset_values_read_as_zero(tmp_path):
    from conftest import TableFiles
    files = TableFiles(tmp_path, "voice,high,NoMoreFeatures\r\np,,-,0,\r\ni,,+,+,\r\nNoMoreSegments\r\n",
                       "EndOfRequirements\r\n")
    np.testing.assert_array_equal(tarnwick.features(["p", "i"], **files.options()).values, [[-1, 0], [1, 1]])


def test_the_feature_values_are_those_the_classes_come_from(tables):
    # Every class's members are exactly the phones having all of its values.
    symbols = ["p", "b", "b\u0325", "m", "m\u0325"]
    table = tarnwick.features(symbols, **tables.options())
    result = tarnwick.calc(symbols, **tables.options())
    column = {name: f for f, name in enumerate(table.feature_names)}
    for natural_class in result.classes:
        having = np.ones(len(symbols), bool)
        for value in natural_class.values:
            sign = 1 if value[0] == "+" else -1
            having &= table.values[:, column[value[1:]]] == sign
        assert tuple(np.flatnonzero(having)) == natural_class.members, natural_class
