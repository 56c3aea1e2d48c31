/*
 * Joins a text and an error number into one message: 5 adds " 5", -5 adds "-5".
 */
#include "roster/roster_errors.h"

#include "ui/messages.h"

std::string ErrorNumberText(int error) { return (error >= 0 ? " " : "") + std::to_string(error); }

void ShowRosterError(std::string_view text, int error) {
  ShowMessage(std::string(text) + ErrorNumberText(error), MessageErrorWait);
}
