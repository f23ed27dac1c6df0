// PIX keys of a modality row: the key's length and characters by its type, the checks on leaving it,
// Banrisul's ties between the clearing chamber, the key type and the account fields, and the supplier's
// registered key.
#include <QTextCursor>

#include "finance/modalities/detalhe_titulo_modalidade.h"
#include "finance/modalities/modalidade_tipos.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "framework/form5.h"
#include "framework/korva.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

using namespace modalidade;

namespace {

ui::Memo* memo(QWidget* w) { return qobject_cast<ui::Memo*>(w); }

// The key's longest length by the key type's item (0 phone, 1 e-mail, 2 CPF/CNPJ, others or none).
int maximoChavePix(int item) { return item == 0 ? 14 : item == 1 ? 77 : item == 2 ? 14 : 40; }

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoChavePixAlterado(ui::RadioGroup* tipo, QWidget* chave,
                                                              bool limpaChave) {
    if (auto* m = memo(chave)) {
        m->setMaxLength(maximoChavePix(tipo->itemIndex()));
        if (limpaChave && editando()) f("CHAVE_PIX").clear();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimitaChavesPix() {
    // The row's key type ("01" to "05"), however it came: stored, typed or copied from the supplier.
    bool ok = false;
    const int tipo = row().active() ? f("TIPO_CHAVE").asString().trimmed().toInt(&ok) : 0;
    const int maximo = maximoChavePix(ok ? tipo - 1 : -1);
    for (const char* nome : {"memoChave", "DBM_chave_pix", "edt_Sofisa_chave_pix", "edt_Banrisul_chave_pix"})
        if (auto* m = memo(controle<QWidget>(nome))) m->setMaxLength(maximo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixTeclada(ui::RadioGroup* tipo, QWidget* chave, QChar& key) {
    const int i = tipo->itemIndex();
    if (i != 0 && i != 2) return;
    if (key != QChar(8) && !(key >= u'0' && key <= u'9')) {
        key = QChar();
        return;
    }
    auto* m = memo(chave);
    if (i == 0 && m && m->text().size() == 1 && m->text()[0].isDigit()) {
        m->setText("+55" + m->text());
        m->moveCursor(QTextCursor::End);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixSaida(ui::RadioGroup* tipo, QWidget* chave) {
    auto* m = memo(chave);
    if (!m) return;
    const QString texto = m->text().trimmed();
    const int i = tipo->itemIndex();
    if (i == 1 && !texto.isEmpty() && !texto.contains('@')) {
        ui::showMessage(QString::fromUtf8("O padrão do Tipo Chave E-mail está incorreto\nFavor verificar."),
                        ui::MessageKind::Error);
        m->setFocus();
        ui::silentAbort();
    }
    if (i == 2 && !texto.isEmpty() && texto.size() != 11 && texto.size() != 14) {
        ui::showMessage(
            QString::fromUtf8("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar."),
            ui::MessageKind::Error);
        m->setFocus();
        ui::silentAbort();
    }
    if (m->text() != m->text().toUpper()) {
        m->setText(m->text().toUpper());
        if (auto* c = ui::Control::of(m)) c->updateRecord();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_chave_pixExit() {
    ChavePixSaida(controle<ui::RadioGroup>("cxDBRG_tipo_chave_pix"), controle<QWidget>("DBM_chave_pix"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick() {
    auto* tipo = controle<ui::RadioGroup>("ckb_Banrisul_tipo_chave_pix");
    const bool conta = !tipo->isEnabled() || tipo->itemIndex() == 4 || tipo->itemIndex() < 0;
    for (const char* c :
         {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor", "edtBanrisulDigitoAgenciaFornecedor",
          "edtBanrisulContaCorrenteFornecedor", "edtBanrisulDigitoContaCorrenteFornecedor"})
        HabilitaCampoWin(controle<QWidget>(c), conta);
    controle<QWidget>("btnBanrisulBancoFornecedor")->setEnabled(conta);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick() {
    auto* camara = controle<ui::RadioGroup>("rgpBanrisulCamaraCompensacao");
    const bool pix = camara->itemIndex() == 2;
    if (camara->isEnabled()) {
        for (const char* c : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            controle<QWidget>(c)->setEnabled(pix);
        HabilitaCampoWin(controle<QWidget>("edt_Banrisul_chave_pix"), pix);
    }
    const bool naoPix = !naLista(modalidade(), "45");
    if (naoPix && row().state() == db::DataSetState::Edit) {
        f("CHAVE_PIX").clear();
        f("TIPO_CHAVE").clear();
    }
    if (pix && naoPix) {
        ui::showMessage(
            QString::fromUtf8(
                "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""),
            ui::MessageKind::Information, QString::fromUtf8(".:: Opção Não Disponível ::."));
        ui::silentAbort();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixDoFornecedor() {
    const QVariant fornecedor = detalhe_.Q_TituloPagar().fieldByName("CODIGO_FORNECEDOR").value();
    // A supplier without a registered key leaves the row's key empty (null), not an empty text.
    for (const char* coluna : {"CHAVE_PIX", "TIPO_CHAVE"}) {
        if (!f(coluna).asString().isEmpty()) continue;
        const QString valor = BuscaValor("KORVA_MAT.FORNECEDOR", coluna, "CODIGO_FORNECEDOR", {}, fornecedor).toString();
        if (valor.isEmpty())
            f(coluna).clear();
        else
            f(coluna).setValue(valor);
    }
}
