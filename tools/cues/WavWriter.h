#pragma once

#include <QString>
#include <vector>

// Writes mono float samples as a 16-bit PCM WAV file; false (with a message on stderr) when it cannot.
bool writeMonoWav(const QString& path, const std::vector<float>& samples, int sampleRate);
