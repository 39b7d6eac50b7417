/*
 * Wraps an icon factory in a QIcon whose engine calls the factory on the first request for a
 * picture, size or name, and answers every later request from the icon it made. The factory and
 * its result live in one shared block that each clone of the engine points to, so however many
 * clones exist the factory runs at most once.
 */
#include "deferredicon.h"

#include <QIconEngine>
#include <QPainter>
#include <memory>

namespace ql {

namespace {

class DeferredIconEngine : public QIconEngine
{
public:
    struct Shared
    {
        std::function<QIcon()> make;
        QIcon icon;
        bool made = false;
    };

    explicit DeferredIconEngine(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // Answered without making it: an icon to be made is not a null icon.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("ql::DeferredIconEngine"); }
    QIconEngine *clone() const override { return new DeferredIconEngine(m_shared); }

private:
    // The flag is set before the factory runs, and the factory is dropped afterwards to release
    // what it captured; a factory that returns a null icon still counts as made and is not asked
    // again.
    const QIcon &icon()
    {
        if (!m_shared->made) {
            m_shared->made = true;
            m_shared->icon = m_shared->make();
            m_shared->make = nullptr;
        }
        return m_shared->icon;
    }

    std::shared_ptr<Shared> m_shared;
};

} // namespace

QIcon DeferredIcon(std::function<QIcon()> make)
{
    auto shared = std::make_shared<DeferredIconEngine::Shared>();
    shared->make = std::move(make);
    return QIcon(new DeferredIconEngine(std::move(shared)));
}

} // namespace ql
