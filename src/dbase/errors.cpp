/*
 * Maps an error number to a fixed upper-case text with one switch, and falls through to a general
 * text when no case matches. The texts are string literals, so the result is never null, stays
 * valid for the whole run and must not be freed or written to. No state is kept: the answer
 * depends on the argument alone.
 */
#include "dbase/errors.h"

namespace dbase {

const char* ErrorText(int error) {
  switch (error) {
    // Success has a text too, so a caller can show a result without testing it first.
    case Ok: return "NO ERROR";
    case FileNotFound: return "FILE NOT FOUND";
    case AccessDenied: return "ACCESS DENIED";
    case OpenFailed: return "FILE CANNOT BE OPENED";
    case CreateFailed: return "FILE CANNOT BE CREATED";
    case ReadFailed: return "READ ERROR";
    case ShortRead: return "FILE ENDS TOO SOON";
    case WriteFailed: return "WRITE ERROR";
    case DiskFull: return "DISK FULL";
    case ReadOnlyFile: return "FILE IS READ ONLY";
    case CloseFailed: return "FILE CANNOT BE CLOSED";
    case BadHandle: return "FILE NOT OPEN";
    case TooManyOpenFiles: return "TOO MANY OPEN FILES";
    case NotDataFile: return "NOT A DATA FILE";
    case BadHeaderLength: return "DAMAGED DATA FILE HEADER";
    case BadFieldDescriptor: return "DAMAGED FIELD DESCRIPTOR";
    case RecordLengthDisagrees: return "RECORD LENGTH DISAGREES WITH FIELDS";
    case RecordCountPastEnd: return "RECORD COUNT PAST END OF FILE";
    case UncountedRecords: return "RECORDS PAST THE COUNTED END";
    case BadField: return "INVALID FIELD DEFINITION";
    case DefinitionUnfinished: return "FIELD DEFINITION NOT FINISHED";
    case DefinitionFinished: return "FIELD DEFINITION ALREADY FINISHED";
    case RecordOutOfRange: return "NO SUCH RECORD";
    case WrongRecordSize: return "WRONG RECORD SIZE";
    case TooManyRecords: return "TOO MANY RECORDS";
    case NoKey: return "KEY NOT FOUND";
    // Both ends share the number 123, so the text names both; only the caller knows which way it
    // was moving.
    case EndOfIndex: return "BEGINNING OR END OF INDEX";
    case DamagedIndexHeader: return "DAMAGED INDEX HEADER";
    case BadKeyLength: return "INVALID KEY LENGTH";
    case UnsupportedKeyType: return "INDEX KEY TYPE NOT SUPPORTED";
    case IndexPointerOutOfRange: return "INDEX POINTER OUTSIDE FILE";
    case IndexLoop: return "INDEX POINTERS LOOP";
    case DamagedIndexNode: return "DAMAGED INDEX BLOCK";
    case WrongKeySize: return "KEY OF WRONG LENGTH";
    case BadRecordNumber: return "INVALID RECORD NUMBER";
    case EntryNotFound: return "INDEX ENTRY NOT FOUND";
    case IndexFull: return "INDEX FILE TOO LARGE";
    case BadFileNumber: return "INVALID FILE NUMBER";
    case BadIndexNumber: return "INVALID INDEX NUMBER";
    case TableNotOpen: return "DATA FILE NOT OPEN";
    case IndexNotOpen: return "INDEX FILE NOT OPEN";
    case LayoutDisagrees: return "RECORD LAYOUT DISAGREES WITH FILE DEFINITION";
    case KeyLengthDisagrees: return "KEY LENGTH DISAGREES WITH FILE DEFINITION";
    case SystemFileNotOpen: return "SYSTEM FILE NOT OPEN";
    case SystemFileShort: return "SYSTEM FILE TOO SHORT";
  }
  // The switch has no default, so an enumerator added without a case of its own ends here: 122
  // gives KEY NOT FOUND, 121 gives this text.
  return "UNKNOWN ERROR";
}

}  // namespace dbase
