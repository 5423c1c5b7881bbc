#pragma once
// Qt's own texts (the context menus of text boxes, standard buttons) in Japanese, to match
// the window. The program's own texts are not translated.
class QCoreApplication;

// Installs Qt's Japanese translation into the application, whatever the user's locale.
// Returns false, and leaves Qt's texts in English, where the translation is not installed.
bool installQtJapanese(QCoreApplication& application);
