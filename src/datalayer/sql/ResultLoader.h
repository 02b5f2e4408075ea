#pragma once
#include <vector>

class TColumnStore;
class TStatement;

// Steps a bound statement to its end, appending each row's cells to the
// stores, one per result column; returns the number of rows read.
int LoadRows(TStatement& statement, const std::vector<TColumnStore*>& stores);
