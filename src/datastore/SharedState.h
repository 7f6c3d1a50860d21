#pragma once
#include <QString>

// The state of the signed-in user's work, shared by every window.
struct SharedState {
    QString CurrentUser;  // the user name exactly as typed at sign-in
    bool IsAdmin = false;
    int CurrentBankNum = 0;  // 0 = no bank
    int HoldExists = 0;
    int HoldReleased = 0;
    QString HoldPayee;
    QString WheelGridTag;  // "Trans", "Summ", "Graph" or "Recon"
    QString VersionText;
    QString LogText;
    int LoginAttempts = 0;  // sign-in presses since the last success, for the whole run
};
