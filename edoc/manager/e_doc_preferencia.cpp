// The user's printer preference: whether the manager prints each sent NF-e's auxiliary document on one of
// the company's printers, and which. One row per user entity, read when the console is shown and saved
// when it closes.
#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/query.h"

void TF_eDoc::carregarPreferenciaImpressora() {
    ComboBoxImpressoras->clear();
    preferencia_ = {};
    // A user without an employee row works as entity 0.
    preferencia_.entidade = Nvl(BuscaValor("KORVA_RH.FUNCIONARIO", "ID_ENTIDADE", "UPPER(USERNAME)", "",
                                           UsuarioBanco().trimmed().toUpper()),
                                0);
    db::Query q;
    q.setSql(
        "SELECT UTILIZA_IMPRESSAO_EDOC, IMPRESSORA FROM KORVA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = "
        ":ID_ENTIDADE");
    q.paramByName("ID_ENTIDADE").setValue(preferencia_.entidade);
    q.open();
    if (!q.eof()) {
        preferencia_.existe = true;
        preferencia_.utiliza = int(q.fieldByName("UTILIZA_IMPRESSAO_EDOC").asInteger());
        preferencia_.impressora = q.fieldByName("IMPRESSORA").asString();
    }
    CheckUtilizaImpressaoEdoc->setChecked(preferencia_.utiliza != 0);
    CheckUtilizaImpressaoEdocClick();
}

void TF_eDoc::CheckUtilizaImpressaoEdocClick() {
    if (CheckUtilizaImpressaoEdoc->isChecked()) {
        ComboBoxImpressoras->setVisible(true);
        preferencia_.utiliza = 1;
        carregarListaImpressoras(manager.configurado() ? manager.parametros().impressorasEdoc : QString(),
                                 preferencia_.impressora);
    } else {
        ComboBoxImpressoras->clear();
        ComboBoxImpressoras->setVisible(false);
        preferencia_.utiliza = 0;
    }
}

void TF_eDoc::carregarListaImpressoras(const QString& lista, const QString& atual) {
    ComboBoxImpressoras->clear();
    int posicao = 0;
    for (const QString& parte : lista.split(';')) {
        const QString nome = parte.trimmed();
        if (nome.isEmpty()) continue;
        ComboBoxImpressoras->addItem(nome);
        if (nome == atual) posicao = ComboBoxImpressoras->count() - 1;
    }
    ComboBoxImpressoras->setItemIndex(ComboBoxImpressoras->count() ? posicao : -1);
}

void TF_eDoc::ComboBoxImpressorasCloseUp() { preferencia_.impressora = ComboBoxImpressoras->text(); }

void TF_eDoc::gravarPreferenciaImpressora() {
    const bool marcado = CheckUtilizaImpressaoEdoc->isChecked();
    const QString impressora = marcado && !ComboBoxImpressoras->text().isEmpty() ? ComboBoxImpressoras->text()
                               : marcado                                         ? preferencia_.impressora
                                                                                 : QString();
    db::Query q;
    q.setSql(preferencia_.existe
                 ? "UPDATE KORVA.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = :UTILIZA, IMPRESSORA = "
                   ":IMPRESSORA "
                   "WHERE ID_ENTIDADE = :ID_ENTIDADE"
                 : "INSERT INTO KORVA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, ID_ENTIDADE, "
                   "UTILIZA_IMPRESSAO_EDOC, IMPRESSORA) "
                   "VALUES (KORVA.SQ_USUARIO_PREFERENCIAS.NEXTVAL, :ID_ENTIDADE, :UTILIZA, :IMPRESSORA)");
    q.paramByName("UTILIZA").setAsInteger(marcado ? 1 : 0);
    q.paramByName("IMPRESSORA").setValue(impressora.isEmpty() ? QVariant() : QVariant(impressora));
    q.paramByName("ID_ENTIDADE").setValue(preferencia_.entidade);
    q.execSQL();
    preferencia_.existe = true;
}
