#pragma once
#include <QString>

// Opening a document with its associated program and a web page in the browser.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openDocument(const QString& path) = 0;
    virtual bool openWebPage(const QString& url) = 0;
};

class QtDesktop : public Desktop {
public:
    bool openDocument(const QString& path) override;
    bool openWebPage(const QString& url) override;
};
