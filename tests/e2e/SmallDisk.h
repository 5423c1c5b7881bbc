#pragma once
// A tmpfs of a few pages for the tests of a full disk (mounting it needs root).
#include <QDir>
#include <QFile>
#include <QString>

#include <string>

#include <sys/mount.h>

#include "results/ResultsCsv.h"

// A tmpfs of a few pages, mounted for the object's lifetime.
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder) : folder_(folder)
    {
        QDir().mkpath(folder);
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Fills every free block with a file of its own.
    void fill() const
    {
        QFile filler(folder_ + "/filler");
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

    // Puts a results file at path (on this disk) holding one earlier row, padded so that the
    // file ends `room` bytes before the end of its first 4 KiB block, then fills the disk:
    // a row of ours fits into that room only if it is shorter. False when the file could not
    // be created.
    bool fillButResultsFile(const QString& path, std::size_t room) const
    {
        Judgment earlier;
        earlier.session = "earlier";
        earlier.series = 1;
        earlier.trial = 1;
        earlier.time = "2026-01-01T00:00:00.000+00:00";
        std::string text = resultsFileStart() + resultsRow(earlier);
        earlier.observer = std::string(4096 - room - text.size(), 'x');
        text = resultsFileStart() + resultsRow(earlier);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(text.data(), qint64(text.size()));
        file.close();
        fill();
        return true;
    }

private:
    QString folder_;
    bool mounted_ = false;
};
