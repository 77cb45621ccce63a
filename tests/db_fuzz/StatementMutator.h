#pragma once
// Deterministic edits of SQL texts for the engine's fuzz test: the same seed
// gives the same statements on every machine (no distribution objects, whose
// results differ between standard libraries).
#include <QString>
#include <QStringList>

#include <cstdint>
#include <random>

class StatementMutator {
public:
  explicit StatementMutator(std::uint32_t seed) : FRandom(seed) {}

  // The pieces of a text: words, numbers, quoted texts, single other characters (blanks dropped).
  static QStringList Pieces(const QString& sql);
  // Every prefix of the text that ends at the end of a piece, the whole text included.
  static QStringList Prefixes(const QString& sql);
  // The text with one to three edits: a piece removed, doubled, swapped with
  // its neighbour, replaced by or preceded with a word the engine reads
  // specially, or the text cut short.
  QString Mutate(const QString& sql);

private:
  std::uint32_t below(std::uint32_t n) { return n == 0 ? 0 : std::uint32_t(FRandom() % n); }

  std::mt19937 FRandom;
};
