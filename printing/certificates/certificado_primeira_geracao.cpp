/*
 * Prints certificates at fixed cells through RDprint2 and builds the SQL that two of its three
 * plant variants print from. Selvor prints Q_Relatorio as it stands; SelvorNorte and Dravik first
 * reload it with the composition query, whose orders are read from the CLAUSULA_IN table. That
 * query sorts by note, so a change of NOTAS ends one certificate and starts the next. Items and
 * observations share the cursor linha_ within one item area, and bloco prints the closing rows at
 * each break and at the end.
 */
#include "printing/certificates/certificado_primeira_geracao.h"

#include <QDate>

#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/rotinas_certificado.h"

namespace {

constexpr report::Styles kComp = report::Style::comp17;
constexpr report::Styles kNormal = report::Style::normal;
// Items use rows 11 to 22, and linha_ at 23 means a full page. kLargura is the length of one
// observation line.
constexpr int kPrimeira = 11, kCapacidade = 12, kLargura = 126;

// The values of a report row the closing block prints.
struct LinhaBloco {
    QString notas, meio, destino, lacre, remetente;
};

class PrimeiraGeracao {
  public:
    // The printer and the query are the window's own and are bound here, so the window must not be
    // null and must outlive this object.
    PrimeiraGeracao(TF_CertificadoInspecao* j, PlantaPrimeiraGeracao planta)
        : j_(j), planta_(planta), p_(*j->RDprint2), r_(*j->Q_Relatorio) {}

    void imprime() {
        // Has to run before the query is opened, as its SQL reads the order numbers under key 0.
        // Dravik uses the same SQL without filling the key here, so its orders must already be
        // there.
        if (planta_ == PlantaPrimeiraGeracao::SelvorNorte) selecionaPedidos();
        if (planta_ != PlantaPrimeiraGeracao::Selvor) {
            // The query belongs to the window, so the new SQL stays in Q_Relatorio after the
            // printing.
            r_.close();
            r_.setSql(sqlComposicaoCertificado(dravik()));
            r_.open();
        }
        r_.first();
        consignatario_ = coluna(*j_, "CONSIGNATARIO");
        if (dravik()) {
            consignatario_ = textoOuColuna(j_->edit_consignatario->text(), consignatario_, true);
            montaObservacao();
            // Only Dravik takes the date set in the window; the other plants print the server's
            // current date.
            data_ = j_->edit_data_emissao->dateValue() > 0 ? j_->edit_data_emissao->date() : DataHoraServidor().date();
        } else {
            data_ = db::serverToday();
        }
        remetenteEmbarcador();
        // Set before the loop, so that the first row does not count as a new note.
        anterior_ = coluna(*j_, "NOTAS");
        while (!r_.eof()) {
            // With notes 101, 101, 102 the third row closes the certificate of 101. The cursor
            // already stands on 102 by then, which is why the block is fed from ultimaLinha_.
            // Selvor prints all its rows as one certificate.
            if (planta_ != PlantaPrimeiraGeracao::Selvor && coluna(*j_, "NOTAS") != anterior_) {
                // A new note begins a new certificate: the finished one is closed with its own rows.
                bloco(&ultimaLinha_);
                linha_ = kPrimeira;
                itensNota_ = 0;
                p_.Novapagina();
                quantidade_ = peso_ = 0;
                anterior_ = coluna(*j_, "NOTAS");
                // Replaced only after bloco, which still had to print the finished note's
                // consignee.
                consignatario_ = coluna(*j_, "CONSIGNATARIO");
                if (dravik()) {
                    consignatario_ = textoOuColuna(j_->edit_consignatario->text(), consignatario_, true);
                    montaObservacao();
                }
            }
            quebraSeCheia();
            p_.ImpF(linha_, 9, coluna(*j_, "DESCRICAO"), kComp);
            p_.ImpF(linha_, 76, peso(colunaNumero(*j_, "PESO")), kComp);
            p_.ImpF(linha_, 97, quantidade(colunaNumero(*j_, "QUANTIDADE"), 10), kComp);
            p_.ImpF(linha_, 110, coluna(*j_, "NATUREZA_VOLUME"), kComp);
            ++itensNota_;
            quantidade_ += colunaNumero(*j_, "QUANTIDADE");
            peso_ += colunaNumero(*j_, "PESO");
            // Copied while the cursor is still on this item; after r_.next() the same columns may
            // belong to another note.
            ultimaLinha_ = linhaAtual();
            if (dravik()) {
                ++linha_;
                const int linhas = linhasObservacao_;
                // Fires when only the observation's rows are left, or after the note's last item.
                // With 2 lines, the 10th item moves linha_ to 21 and the text takes rows 21 and
                // 22. A note longer than a page gets the text on each full page and again after
                // its last item. It must precede r_.next(), since QTDE_ITEM_NOTA and the
                // observation are read from the current row.
                if (linhas > 0 && (linha_ - kPrimeira == kCapacidade - linhas ||
                                   int(r_.fieldByName("QTDE_ITEM_NOTA").asInteger()) == itensNota_))
                    blocoObservacao();
                r_.next();
                ultima_ = linha_;
            } else {
                r_.next();
                // Here ultima_ is the row of the item just printed, and CONTINUA... goes beside
                // it. For Dravik it is the row below: 23 instead of 22 on a full page.
                ultima_ = linha_++;
            }
            ajustarConsignatarioDestino(j_);
        }
        // A Dravik note with a text has had its free rows filled by blocoObservacao. Without one,
        // a single line of asterisks closes the items, provided a row is free and the page is not
        // empty.
        if (dravik()) {
            if ((j_->Memo1->text() + " " + coluna(*j_, "OBSERVACAO_CERTIFICADO")).trimmed().isEmpty() &&
                linha_ - kPrimeira < kCapacidade && linha_ != kPrimeira)
                p_.ImpF(linha_, 9, ReplicaCaractere('*', kLargura), kComp);
        } else {
            observacaoMemo();
        }
        bloco(nullptr);
    }

  private:
    bool dravik() const { return planta_ == PlantaPrimeiraGeracao::Dravik; }

    // Key 0: the order of every row ticked in the order grid, once each (Q_Pedidos keeps its row).
    void selecionaPedidos() {
        // Comes before the test for a closed grid query, so in that case key 0 is cleared and gets
        // no order.
        LimpaClausulaIn(0);
        db::Query& pedidos = *j_->Q_Pedidos;
        if (!pedidos.active()) return;
        const db::Bookmark atual = pedidos.bookmark();
        for (const db::Bookmark& b : j_->DBGrid2->selectedRows()) {
            pedidos.gotoBookmark(b);
            InsereClausulaIn(0, pedidos.fieldByName("SEQUENCIAL_PEDIDO").asFloat());
        }
        pedidos.gotoBookmark(atual);
    }

    // The fixed-city rule: the plant's own sender and firm name, else the row's (or, for Dravik, the typed).
    void remetenteEmbarcador() {
        // Runs once, on the first row, and its names serve every note. SelvorNorte replaces both
        // again in bloco.
        const QString cidade = cidadeRemetenteFixa();
        // An empty setting turns the rule off; without that test, a row with no sender would match
        // it. When the rule applies, Dravik's typed names are not consulted.
        if (planta_ != PlantaPrimeiraGeracao::SelvorNorte && !cidade.isEmpty() && coluna(*j_, "REMETENTE") == cidade) {
            remetente_ = AbreQuery("Select Razao_Social\n  from korva_fis.empresa\n where codigo_empresa = 3")
                             ->fieldByName("Razao_Social")
                             .asString();
            embarcador_ = razaoSocialEmbarcadorFixa();
            return;
        }
        remetente_ = coluna(*j_, "REMETENTE");
        embarcador_ = coluna(*j_, "EMBARCADOR");
        if (dravik()) {
            remetente_ = textoOuColuna(j_->edit_remetente->text(), remetente_, true);
            embarcador_ = textoOuColuna(j_->edit_embarcador->text(), embarcador_, true);
        }
    }

    LinhaBloco linhaAtual() const {
        return {coluna(*j_, "NOTAS"), coluna(*j_, "MEIO_TRANSPORTE"), coluna(*j_, "DESTINO"),
                coluna(*j_, "NUMERO_LACRE"), coluna(*j_, "REMETENTE")};
    }

    // bloco prints the page totals, so it precedes their reset. CONTINUA... is placed by ultima_
    // and not linha_, so moving linha_ back first does no harm, but the word must be printed
    // before Novapagina. itensNota_ is kept, because QTDE_ITEM_NOTA counts the items of a note
    // over all its pages.
    void quebraSeCheia() {
        if (linha_ - kPrimeira != kCapacidade) return;
        bloco(nullptr);
        linha_ = kPrimeira;
        p_.ImpF(ultima_, 124, QStringLiteral("CONTINUA..."), kComp);
        p_.Novapagina();
        quantidade_ = peso_ = 0;
    }

    // The note's observation: 126 asterisks, "Obs:" and the memo with the order's certificate observation;
    // its line count, taken from the note's first row.
    void montaObservacao() {
        const QString texto = (j_->Memo1->text() + " " + coluna(*j_, "OBSERVACAO_CERTIFICADO")).trimmed();
        observacao_ = ReplicaCaractere('*', kLargura) + "Obs:" + texto;
        // A text of 100 characters makes 126 + 4 + 100 = 230, which is 2 lines, the first all
        // asterisks. Without a text the count is 0, although observacao_ still holds its heading,
        // and the count is what keeps the block from printing.
        linhasObservacao_ = texto.isEmpty() ? 0 : int((observacao_.size() + kLargura - 1) / kLargura);
    }

    // Under the note's items, down to row 22; a text longer than the rows left goes on on a new page.
    void blocoObservacao() {
        // Goes on until both the text and the page are used up. After the 230 characters of a
        // 100-character text, the second line holds 104 of them and 22 X, and the rows left down
        // to 22 are filled with X alone.
        while (observacao_.size() > 1 || linha_ - kPrimeira < kCapacidade) {
            if (linha_ - kPrimeira == kCapacidade) {
                // The caller updates ultima_ only after this block, so it is brought up to date
                // here for the CONTINUA... that quebraSeCheia prints.
                ultima_ = linha_;
                quebraSeCheia();
            }
            if (observacao_.size() < kLargura) observacao_ += ReplicaTexto("X", kLargura - int(observacao_.size()));
            p_.ImpF(linha_++, 9, removerQuebrasLinha(j_, observacao_.left(kLargura).trimmed()), kComp);
            observacao_.remove(0, kLargura);
        }
        // The text was used up by the loop and is built again for the note's next page.
        // montaObservacao also recounts the lines from the current row, so the count of the note's
        // first row is put back.
        const int linhas = linhasObservacao_;
        montaObservacao();
        linhasObservacao_ = linhas;
    }

    // Selvor's asterisk line and the memo in up to three pieces of 126 characters.
    void observacaoMemo() {
        // A full page is left only if there is a memo to print. On the fresh page linha_ is
        // kPrimeira and the asterisks are dropped, as there is no item above to part from the
        // memo.
        if (!j_->Memo1->lines().isEmpty() || linha_ - kPrimeira < kCapacidade) {
            quebraSeCheia();
            if (linha_ != kPrimeira) p_.ImpF(linha_++, 9, ReplicaCaractere('*', 73), kNormal);
        }
        const QString memo = j_->Memo1->text();
        const int L = int(memo.trimmed().size());
        // Each pair is the length the memo must exceed and the start of its piece. A memo of 200
        // characters passes 1 and 126 but not 252, so it prints two pieces; one of a single
        // character prints nothing.
        for (const auto& [limite, inicio] : {std::pair{1, 0}, {126, 126}, {252, 252}}) {
            if (L <= limite) break;
            quebraSeCheia();
            p_.ImpF(linha_++, 9, removerQuebrasLinha(j_, memo.mid(inicio, 126).trimmed()), kComp);
        }
    }

    // `fechada`: the rows of a note that has just ended (else the query's current row).
    void bloco(const LinhaBloco* fechada) {
        // With a null argument the current row serves: at a full page it belongs to the same note,
        // because the change of note is tested first, and at the end it is the last row read.
        // Selvor does not test for notes, so its break shows the next item's values.
        const LinhaBloco l = fechada ? *fechada : linhaAtual();
        const TF_CertificadoInspecao& j = *j_;
        p_.ImpF(24, 22, l.notas, kComp);
        p_.ImpF(24, 52, j.edSerie->text(), kComp);
        p_.ImpF(24, 76, peso(peso_), kComp);
        p_.ImpF(24, planta_ == PlantaPrimeiraGeracao::SelvorNorte ? 96 : 97, quantidade(quantidade_, 10), kComp);
        p_.ImpF(24, 116, j.edGrau1->text() + " " + j.edGrau2->text(), kComp);
        QString remetente = remetente_, embarcador = embarcador_;
        // Selvor takes the typed names only with the box checked. SelvorNorte uses the sender of
        // the row being closed and the company name from Q_Empresa, whatever remetenteEmbarcador
        // found.
        if (planta_ == PlantaPrimeiraGeracao::Selvor && j.CheckBox2->isChecked()) {
            remetente = j.edtRemetente->text();
            embarcador = j.edtEmbarcador->text();
        } else if (planta_ == PlantaPrimeiraGeracao::SelvorNorte) {
            remetente = l.remetente;
            embarcador = j.Q_Empresa->fieldByName("NOME_EMPRESA").asString();
        }
        p_.ImpF(26, 86, remetente, kComp);
        // ImprimeDiversos comes before the consignee here, even before one typed for Dravik.
        p_.ImpF(27, 86, j.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario_, kComp);
        p_.ImpF(28, 86, embarcador, kComp);
        p_.ImpF(29, 29, l.meio, kComp);
        p_.ImpF(29, 86, j.ImprimeDiversos ? QStringLiteral("DIVERSOS") : l.destino, kComp);
        p_.ImpF(30, 30, horaLacre(j, false), kComp);
        p_.ImpF(30, 86, l.lacre, kComp);
        p_.ImpF(31, 61, vias(j.edVias->value()), kComp);
        p_.ImpF(34, 76, data_.toString("dd"), kNormal);
        p_.ImpF(34, 86, MesExtenso(data_.month()), kNormal);
        p_.ImpF(34, 126, data_.toString("yy"), kNormal);
    }

    TF_CertificadoInspecao* j_;
    PlantaPrimeiraGeracao planta_;
    report::TextPrinter& p_;
    db::Query& r_;
    int linha_ = kPrimeira, ultima_ = 0, itensNota_ = 0, linhasObservacao_ = 0;
    double quantidade_ = 0, peso_ = 0;
    QString consignatario_, remetente_, embarcador_, anterior_, observacao_;
    LinhaBloco ultimaLinha_;
    QDate data_;
};

}  // namespace

// The sender value that turns on the fixed names; left empty, the rule never applies.
QString cidadeRemetenteFixa() { return korva::setting(QStringLiteral("certificados/cidadeRemetente")).toString(); }
QString razaoSocialEmbarcadorFixa() {
    return korva::setting(QStringLiteral("certificados/razaoSocialEmbarcador")).toString();
}

void imprimirCertificadoPrimeiraGeracao(TF_CertificadoInspecao* janela, PlantaPrimeiraGeracao planta) {
    PrimeiraGeracao(janela, planta).imprime();
}

// The source part of the composition query. Its table aliases are used by the column list and the
// grouping in sqlComposicaoCertificado, so they have to change together. The left join keeps
// products without a composition; one with several composition rows yields a row for each.
QString sqlOrigemComposicao() {
    return "          FROM KORVA_MAT.NOTA_SAIDA NOTA\n"
           "          JOIN KORVA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NOTA.CODIGO_CLIENTE\n"
           "          JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA\n"
           "          JOIN KORVA_VEN.ROMANEIO ROM ON ROM.SEQUENCIAL_ROMANEIO = NOTA.SEQUENCIAL_ROMANEIO\n"
           "          JOIN KORVA_VEN.ITEM_SAIDA_PRODUTO ITEM ON ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA\n"
           "          JOIN KORVA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NOTA.SEQUENCIAL_PEDIDO\n"
           "                                   AND PED.SEQUENCIAL_ROMANEIO = ROM.SEQUENCIAL_ROMANEIO\n"
           "          JOIN KORVA_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO\n"
           "          LEFT JOIN KORVA_VEN.COMPOSICAO_CERTIFICADO C ON C.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO\n"
           "         WHERE PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE=0)\n"
           "           AND NOTA.SITUACAO IN ('G', 'I')\n";
}

// The inner query groups by product, note, order and composition. The outer one compares the
// lowest and highest consignee and destination of each group and gives the value if they agree,
// else DIVERSOS. The sort by NOTAS is required by the print loop, which knows a new note only by
// its change.
QString sqlComposicaoCertificado(bool dravik) {
    // A weight of 200 with a percentage of 25 gives 50; a null or zero percentage leaves 200.
    const QString peso = "CASE WHEN SUM(ITEM.PESO) = 0 THEN 0\n"
                         "                    WHEN NVL(C.PERCENTUAL, 0) <> 0 THEN SUM(ITEM.PESO) * C.PERCENTUAL / 100\n"
                         "                    ELSE SUM(ITEM.PESO) END";
    // QTDE_ITEM_NOTA counts the finished rows of a note, the same rows itensNota_ counts while
    // printing. Dravik's observation column is added to both the select list and the grouping,
    // because the grouped query is invalid with it in the list alone.
    return QString("SELECT X.*,\n"
                   "       CASE WHEN X.CONSIGNATARIO_INI = X.CONSIGNATARIO_FIM THEN X.CONSIGNATARIO_INI ELSE 'DIVERSOS' END\n"
                   "           CONSIGNATARIO,\n"
                   "       CASE WHEN X.DESTINO_INI = X.DESTINO_FIM THEN X.DESTINO_INI ELSE 'DIVERSOS' END DESTINO,\n"
                   "       CASE WHEN X.ENDERECO_DESTINO_INI = X.ENDERECO_DESTINO_FIM THEN X.ENDERECO_DESTINO_INI\n"
                   "            ELSE 'DIVERSOS' END ENDERECO_DESTINO,\n"
                   "       COUNT(*) OVER () QUANTIDADE_TOTAL, SUM(X.PESO) OVER () PESO_TOTAL") +
           (dravik ? ",\n       COUNT(*) OVER (PARTITION BY X.NOTAS) QTDE_ITEM_NOTA" : "") +
           "\n  FROM (SELECT NVL(C.DESCRICAO, NVL(PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO)) DESCRICAO,\n"
           "               PROD.ESPECIE_VOLUME NATUREZA_VOLUME, EMP.CIDADE || ' - ' || EMP.UF PONTO_EMBARQUE,\n"
           "               EMP.CIDADE, EMP.ENDERECO || ' ' || EMP.NUMERO ENDERECO_ORIGEM, EMP.RAZAO_SOCIAL REMETENTE,\n"
           "               MAX(NVL(NOTA.MARCA, ' ')) MARCA,\n"
           "               MIN(CLI.RAZAO_SOCIAL) CONSIGNATARIO_INI, MAX(CLI.RAZAO_SOCIAL) CONSIGNATARIO_FIM,\n"
           "               EMP.ESTABELECIMENTO_ORIGEM, EMP.RAZAO_SOCIAL EMBARCADOR,\n"
        "       " + QString::fromLatin1(kSqlMeioTransporte) + " MEIO_TRANSPORTE,\n"
           "               ROM.PLACA_VEICULO,\n"
           "               MIN(CLI.CIDADE || ' - ' || CLI.UF) DESTINO_INI, MAX(CLI.CIDADE || ' - ' || CLI.UF) DESTINO_FIM,\n"
           "               MIN(CLI.ENDERECO || ' ' || CLI.NUMERO) ENDERECO_DESTINO_INI,\n"
           "               MAX(CLI.ENDERECO || ' ' || CLI.NUMERO) ENDERECO_DESTINO_FIM,\n"
           "               TO_CHAR(ROM.DATA_SAIDA, 'HH24:MI') HORA_LACRE, ROM.NUMERO_LACRE, NOTA.NOTA_SAIDA NOTAS,\n"
           "               CASE WHEN NVL(C.QUANTIDADE, 0) <> 0 THEN SUM(ITEM.QUANTIDADE) * C.QUANTIDADE\n"
           "                    ELSE SUM(ITEM.QUANTIDADE) END QUANTIDADE,\n"
           "               " + peso + " PESO,\n"
           "               NOTA.DATA_EMISSAO, PROD.SIF, PROD.CODIGO_PRODUTO, PED.SEQUENCIAL_PEDIDO" +
           (dravik ? ", PED.OBSERVACAO_CERTIFICADO" : "") +
           "\n" + sqlOrigemComposicao() +
           "         GROUP BY PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO, PROD.ESPECIE_VOLUME,\n"
           "                  PROD.CODIGO_PRODUTO, EMP.CIDADE, EMP.UF, EMP.ENDERECO, EMP.NUMERO, EMP.RAZAO_SOCIAL,\n"
           "                  EMP.ESTABELECIMENTO_ORIGEM, ROM.NUMERO_LACRE, ROM.DATA_SAIDA, ROM.CODIGO_VEICULO,\n"
           "                  ROM.PLACA_VEICULO, NOTA.DATA_EMISSAO, NOTA.NOTA_SAIDA, PED.SEQUENCIAL_PEDIDO, PROD.SIF,\n"
           "                  C.QUANTIDADE, C.PERCENTUAL, C.DESCRICAO" +
           (dravik ? ", PED.OBSERVACAO_CERTIFICADO" : "") +
           ") X\n"
           " ORDER BY X.NOTAS, X.CODIGO_PRODUTO";
}
