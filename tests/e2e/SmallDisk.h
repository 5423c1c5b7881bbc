#pragma once
// A tmpfs of a few pages for the tests of a full disk (mounting it needs root).
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>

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

private:
    QString folder_;
    bool mounted_ = false;
};
