#include "filer/core/OperationErrors.h"

namespace filer {

namespace {

constexpr std::int32_t Code(std::uint32_t value) { return static_cast<std::int32_t>(value); }

constexpr std::int32_t kAlreadyExists = Code(0x80030050);
constexpr std::int32_t kAccessDenied = Code(0x80030106);
constexpr std::int32_t kFolderNotFound = Code(0x800F0025);
constexpr std::int32_t kNotReachable = Code(0x800F002B);
constexpr std::int32_t kPasswordCancelled = Code(0x800F0036);
constexpr std::int32_t kHomeFolderUnusable = Code(0x800F003C);

// The message of the result code alone; 0 for a code that shows nothing.
std::uint32_t MessageForResult(std::int32_t result, bool selectsFolder)
{
    switch (static_cast<std::uint32_t>(result)) {
    case 0x80030002: return 0x0401042E;
    case 0x80030008:
    case 0x8007000E: return 0x040102EE;
    case 0x800706F9: return 0x040102C8;
    case 0x800F0006: return selectsFolder ? 0x040102C7 : 0x040102C6;
    case 0x800F0007: return 0x040102C4;
    case 0x800F0016: return 0x0401036D;
    case 0x800F001E: return 0x040102C2;
    case 0x800F001F: return 0x040102C3;
    case 0x800F0025: return 0x040102C1;
    case 0x800F002B: return 0x0401038F;
    case 0x800F0033: return 0x04010432;
    case 0x800F0034: return 0x0401036A;
    case 0x800F0035: return 0x0401036B;
    case 0x800F0037: return 0x0401036C;
    default: return selectsFolder ? 0x040102C1 : 0x040102C0;
    }
}

}  // namespace

ListOperation ListOperationOfKind(int kind)
{
    return kind >= 0 && kind <= 5 ? static_cast<ListOperation>(kind) : ListOperation::Other;
}

OperationErrorMessage OperationError(std::int32_t result, ListOperation operation, OperationErrorContext context)
{
    OperationErrorMessage out;
    if (result >= 0 || result == kPasswordCancelled)
        return out;
    if (result == kHomeFolderUnusable) {
        // A question of its own: the operation does not change it.
        if (context.mayMoveHomeFolder) {
            out.code = 0x04010649;
            out.offersHomeFolderMove = true;
        }
        return out;
    }
    out.code = MessageForResult(result, context.selectsFolder);
    const bool exists = result == kAlreadyExists;
    switch (operation) {
    case ListOperation::Rename: out.code = 0x040102F5; break;
    case ListOperation::Copy: out.code = exists ? 0x04010430 : 0x0401041E; break;
    case ListOperation::Move: out.code = exists ? 0x04010431 : 0x0401041F; break;
    case ListOperation::Delete: out.code = 0x040102F1; break;
    case ListOperation::NewFolder: out.code = 0x0401042F; break;
    case ListOperation::OpenFolder:
        out.code = result == kFolderNotFound || result == kAccessDenied ? 0x04010390
                   : result == kNotReachable                           ? 0x0401038F
                                                                       : 0x04010368;
        out.buttonSet = 255;
        out.insert = OperationErrorMessage::Insert::Empty;
        return out;
    case ListOperation::Other: break;
    }
    if (out.code == 0x040102F5)
        out.insert = OperationErrorMessage::Insert::RenamedName;
    else if (out.code == 0x040102C8)
        out.insert = OperationErrorMessage::Insert::Drive;
    return out;
}

std::uint32_t AssociatedProgramMessage(std::uint32_t error)
{
    switch (error) {
    case 0:      // the system ran out of memory or resources
    case 8:      // ERROR_NOT_ENOUGH_MEMORY
    case 14:     // ERROR_OUTOFMEMORY
    case 11:     // ERROR_BAD_FORMAT
    case 27:     // the association is incomplete
        return 0x040102EE;
    case 2:      // ERROR_FILE_NOT_FOUND
        return 0x040102C5;
    case 3:      // ERROR_PATH_NOT_FOUND
        return 0x040102C4;
    case 31:     // no association
    case 1155:   // ERROR_NO_ASSOCIATION
        return 0x040102D7;
    case 1223:   // ERROR_CANCELLED: the user closed the system's own question
        return 0;
    default:
        return 0x040102D8;
    }
}

}  // namespace filer
