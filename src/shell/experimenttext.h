#pragma once
// The problem text of a variant in the language on screen. The catalogue
// (model) holds the Russian texts, which are also the sources of their
// translations.

#include <QString>

// The text of variant index + 1 (index 0..17), ending in a newline as the
// catalogue's texts do; empty for an index outside the catalogue.
QString ExperimentText(int index);
