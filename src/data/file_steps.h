// The file layer's own steps, inside src/data alone: the programs see only the FileResult.
#pragma once
#include "data/file_result.h"

// The result of a step that came to done (or not) with the engine's error number it kept. The
// number is read after `done` is worked out, which may be what sets it.
inline FileResult StepResult(bool done, const int& error, int fileNo, FileAction action, int indexNo = 0) {
  // A failure without a number would read as done.
  return {done ? 0 : (error != 0 ? error : -1), fileNo, indexNo, action};
}
// A failure of an inner step told as the outer step's own.
inline FileResult AsStep(const FileResult& inner, int fileNo, FileAction action, int indexNo = 0) {
  return {inner.code, fileNo, indexNo, action};
}
