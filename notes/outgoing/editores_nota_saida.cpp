#include "notes/outgoing/editores_nota_saida.h"

#include <QHash>

namespace {

QHash<int, FabricaEditorNotaSaida>& fabricas() {
    static QHash<int, FabricaEditorNotaSaida> f;
    return f;
}

}  // namespace

void RegistraEditorNotaSaida(EditorNotaSaida tipo, FabricaEditorNotaSaida fabrica) {
    if (fabrica) fabricas()[int(tipo)] = std::move(fabrica);
    else fabricas().remove(int(tipo));
}

FabricaEditorNotaSaida FabricaEditor(EditorNotaSaida tipo) { return fabricas().value(int(tipo)); }
