// Grows a copy of a demo-plant database to a plant's size (see plant_generator.h).
//
//   korva-grow-plant FROM TO [--orders N] [--heads H] [--seed S] [--notes SHARE]
//
// FROM is a demo plant (build/db/templates/demo.db); TO is written with its log file beside it.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "bench/plant/plant_generator.h"

namespace {

bool copyWithLog(const QString& from, const QString& to) {
    auto logOf = [](const QString& p) { return p.left(p.size() - 3) + "-log.db"; };
    for (const auto& [a, b] : {std::pair{from, to}, std::pair{logOf(from), logOf(to)}}) {
        // QFile::copy does not overwrite, so the result of an earlier run has to go first.
        QFile::remove(b);
        if (!QFile::copy(a, b)) return false;
        // The copy takes over the source's permissions, and a read-only template would otherwise
        // give a database that cannot be grown.
        QFile::setPermissions(b, QFile::permissions(b) | QFile::WriteOwner);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    plant::GrowOptions o;
    QStringList files;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        bool ok = true;
        // An option given as the last argument has no value to take and ends in the unknown-option
        // branch below.
        if ((a == "--orders" || a == "--heads" || a == "--seed" || a == "--notes") && i + 1 < args.size()) {
            const QString v = args[++i];
            if (a == "--orders") o.orders = v.toInt(&ok);
            else if (a == "--notes") o.notesShare = v.toDouble(&ok);
            else if (a == "--heads") o.headsPerLot = v.toInt(&ok);
            else o.seed = v.toUInt(&ok);
        } else if (!a.startsWith("--")) {
            files << a;
        } else {
            ok = false;
        }
        // Three empty names can never become two again, even when more file names follow, so a
        // single bad option is enough to reach the usage text and exit code 2.
        if (!ok || o.orders < 0 || o.headsPerLot < 0 || o.notesShare < 0) files.clear(), files << "" << "" << "";
    }
    if (files.size() != 2 || !files[0].endsWith(".db") || !files[1].endsWith(".db")) {
        std::fprintf(stderr, "usage: korva-grow-plant FROM.db TO.db [--orders N] [--heads H] [--seed S] [--notes SHARE]\n");
        return 2;
    }
    try {
        if (!copyWithLog(files[0], files[1])) throw std::runtime_error("cannot copy " + files[0].toStdString());
        const plant::Grown g = plant::grow(files[1], o);
        std::printf("orders %lld, lots %lld, weighings %lld, slaughter records %lld, price lines %lld, "
                    "settlements %lld, incoming notes %lld (items %lld), outgoing notes %lld, receivables %lld, payables %lld, "
                    "freight bills %lld\n",
                    g.orders, g.lots, g.weighings, g.slaughterRecords, g.priceLines, g.settlements, g.incomingNotes,
                    g.incomingItems, g.outgoingNotes, g.receivables, g.payables, g.freightBills);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korva-grow-plant: %s\n", e.what());
        return 1;
    }
    return 0;
}
