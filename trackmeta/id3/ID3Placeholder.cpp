// Replaced by the ID3 readers and writers.
