#pragma once

class QLineEdit;

// Shows `value` in a numeric field. While the operator types in it, text that already reads as that value
// stays: the store holds 0 for "-" and 150 for "150.75", and rewriting the text would fight the typing.
void syncNumberField(QLineEdit* field, double value);
