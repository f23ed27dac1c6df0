/*
 * Turns a batch of notes into pipe-delimited text records for an invoice emitter, keeps each
 * note's text in a database table, and can preview a printed check of the same notes. gerarNFe
 * drives it: it loads the company's parameters, opens the header query, builds one text per header
 * row through montaTextoNota, then hands the joined text to escreveArquivo and the leftovers to
 * listaNaoGeradas. Emitter type 2 takes this text route, while type 1 just gathers the notes and
 * offers to open the emitter's page. The report finds its notes through list 2 of the CLAUSULA_IN
 * table, so that list must stay filled until the preview ends.
 */
#include "edoc/records/nfe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <stdexcept>

#include "edoc/records/nfe_consultas.h"
#include "edoc/records/nfe_msg.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/preview.h"
#include "framework/rotinas.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/net/text_codec.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

// gerarNFe shows and hides the window through this pointer, not through its own object, so with a
// null pointer the run goes on with no window on screen.
TF_NFe* F_NFe = nullptr;

namespace {

// Records end in a lone carriage return, with no line feed, both in the file and in the text kept
// in the database.
const QString kFimLinha = QStringLiteral("\r");
// Limit, in QString characters, for the additional information. It is applied once in gerarNFe and
// again in montaTextoNota after the remark about referenced notes is joined. The note's own infCpl
// and the producer remark are put in front later and do not count towards it.
constexpr int kTamanhoComplemento = 4344;

// A note whose item carries a tax situation with no field list: it gets no text (and is listed).
struct SituacaoSemCampos : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Puts the caller's message before the cause and throws a plain runtime_error. The original
// exception type is lost, so nothing that must be caught by its type, such as SituacaoSemCampos,
// may go through here.
[[noreturn]] void falha(const QString& mensagem, const std::exception& e) {
    throw std::runtime_error((mensagem + QString::fromUtf8(e.what())).toStdString());
}

// Callers set the parameters first and then call this. The close lets the same query object serve
// one note after another, and a failure reaches the user with the step's own message in front.
void abre(db::Query& q, const QString& mensagem) {
    try {
        q.close();
        q.open();
    } catch (const std::exception& e) {
        falha(mensagem, e);
    }
}

// The work runs on the interface thread, so label changes would not appear until the end without
// this. It also delivers waiting user input, which means other handlers can run in the middle of
// gerarNFe.
void deixaPintar() { QApplication::processEvents(); }

// The producer remark of an invoiced note: only for a company with a SIF number whose CNPJ is among the
// producing establishments of the installation (setting "nfe/estabelecimentosProdutores": entries
// "CNPJ" or "CNPJ=producer name" separated by ";"); without a name of its own the company's name is used.
QString produzidaPor(const QString& cnpj, const QString& empresa, const QString& sif) {
    // An empty result means no remark, and the caller can join it to the text without testing it.
    if (sif.trimmed().isEmpty()) return {};
    const QString lista = korva::setting("nfe/estabelecimentosProdutores").toString();
    for (const QString& item : lista.split(';', Qt::SkipEmptyParts)) {
        const QString chave = SomenteNumeros(item.section('=', 0, 0));
        // The setting may have lost its leading zeros, so the key is padded to 14 characters:
        // "1234567000189" becomes "01234567000189". The cnpj argument is compared as it comes and
        // must already have that form.
        if (chave.isEmpty() || chave.rightJustified(14, '0') != cnpj) continue;
        // Takes everything after the first "=", so a producer name may itself contain that sign.
        const QString nome = item.section('=', 1).trimmed();
        // The closing ". " separates the remark from the note's own text, which montaTextoNota
        // appends directly.
        return "MERCADORIA PRODUZIDA POR " + (nome.isEmpty() ? empresa : nome) + " SIF " + sif.trimmed() +
               ". ";
    }
    return {};
}

// Bold marks the stage in progress; gerarNFe moves it from one label to the next.
void negrito(ui::Label* l, bool on) {
    QFont f = l->font();
    f.setBold(on);
    l->setFont(f);
}

}  // namespace

QByteArray textoArquivoNFe(const QString& texto) {
    // The emitter reads its files in the Windows code page; anything it cannot hold becomes "?".
    return net::encodeText(texto, "windows-1252");
}

// The window owns its ten queries through plain pointers and deletes them in the destructor. A
// query added here must be added to that list too.
TF_NFe::TF_NFe(QWidget* owner) : ui::Form(owner, "F_NFe") {
    setCaption(" Nota Fiscal Eletrônica");
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    lblBuscandoNFs = new ui::Label(this, "lblBuscandoNFs", "Buscando dados das Notas Fiscais");
    lblMontandoNFe = new ui::Label(this, "lblMontandoNFe", "Montando estrutura do arquivo NFe");
    lblGravandoNFe = new ui::Label(this, "lblGravandoNFe", "Gravando arquivo NFe");
    GaugeProgressao = new ui::ProgressBar(this, "GaugeProgressao");
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblBuscandoNFs, lblMontandoNFe, lblGravandoNFe, GaugeProgressao})
        layout->addWidget(w);
    // Takes the member pointer by reference, so the new query is stored in the member itself.
    auto query = [this](db::Query*& q, const char* name) {
        q = new db::Query();
        q->objectName = name;
        registerDataSet(q);
    };
    query(Q_NF, "Q_NF");
    query(Q_NFItem, "Q_NFItem");
    query(Q_NF_Referenciadas, "Q_NF_Referenciadas");
    query(Q_infCpl, "Q_infCpl");
    query(Q_TotalNFP, "Q_TotalNFP");
    query(Q_NPR, "Q_NPR");
    query(Q_Titulo, "Q_Titulo");
    query(Q_Relatorio, "Q_Relatorio");
    query(Q_RelatorioItens, "Q_RelatorioItens");
    query(Q_RelatorioFatura, "Q_RelatorioFatura");
    // These statements are the same for every note type. Q_NF, Q_NFItem and Q_NF_Referenciadas get
    // theirs in gerarNFe, because their SQL depends on tpnf.
    Q_infCpl->setSql(nfe::Q_infCpl);
    Q_TotalNFP->setSql(nfe::Q_TotalNFP);
    Q_NPR->setSql(nfe::Q_NPR);
    Q_Titulo->setSql(nfe::Q_Titulo);
    // Two DECODEs turn stored codes into the ones printed in the report's legends: TIPO_DOCUMENTO
    // 0 becomes 2 (Entrada) and anything else 1 (Saída), while freight 0 becomes 1 (Emitente), 1
    // becomes 2 (Destinatário) and other values stay. The final ORDER BY keeps the rows of one
    // note together, which the group on ID_NOTA_FISCAL needs.
    Q_Relatorio->setSql(
        "SELECT V.*, DECODE(V.TIPO_DOCUMENTO, 0, 2, 1) TIPO_NOTA, LPAD(V.ID_NOTA_FISCAL, 8, '0') "
        "NOTA_SAIDA,\n"
        "       'FONE: ' || V.TELEFONE_EMITENTE FONE_EMITENTE, KORVA.FORMATA_CNPJ(V.CNPJ_EMITENTE_NUM) "
        "CNPJ_EMITENTE,\n"
        "       KORVA.FORMATA_CNPJ(V.CNPJ_TRANSPORTADORA) CPF_CNPJ_TRANSPORTADORA,\n"
        "       KORVA.FORMATA_CNPJ(V.CNPJ_CPF_DEST) CNPJ_CPF_DESTINATARIO,\n"
        "       V.CEP_EMITENTE || ' ' || V.MUNICIPIO_EMITENTE || ' ' || V.UF_EMITENTE ENDERECO_MUNICIPIO,\n"
        "       V.LOGRADOURO_EMITENTE || ' ' || V.NUMERO_EMITENTE || '  ' || V.BAIRRO_EMITENTE "
        "ENDERECO_REMETENTE,\n"
        "       V.LOGRADOURO_DEST || ',' || V.NUMERO_DEST ENDERECO_DESTINATARIO, TO_CHAR(SYSDATE, 'HH24:MI') "
        "HORA_SAIDA,\n"
        "       DECODE(V.FORMA_PAGAMENTO, 0, 'PAGAMENTO A VISTA', 1, 'PAGAMENTO A PRAZO', 'OUTROS') "
        "DESCRICAO_FATURAMENTO,\n"
        "       TO_DATE(V.DATA_EMISSAO, 'YYYY-MM-DD') DATA_EMISSAO_NOTA,\n"
        "       TO_DATE(V.DATA_SAIDA_ENTRADA, 'YYYY-MM-DD') DATA_SAIDA_ENTRADA_NOTA,\n"
        "       DECODE(V.MODALIDADE_FRETE, 0, 1, 1, 2, V.MODALIDADE_FRETE) MODALIDADE_FRETES\n"
        "  FROM KORVA_NFE.VW_NFE2 V\n"
        " WHERE V.ID_NOTA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2)\n"
        " ORDER BY V.ID_NOTA_FISCAL");
    // VUNCOM is text with a decimal point, such as "1800.50". The REPLACE makes it "1800,50"
    // before TO_NUMBER, which therefore relies on the session using a comma as decimal character.
    Q_RelatorioItens->setSql(
        "SELECT I.*, TO_NUMBER(REPLACE(I.VUNCOM, '.', ',')) VALOR_UNITARIO_NUMERICO FROM "
        "KORVA_NFE.VW_ITEM_NFE2 I "
        "WHERE I.ID_NOTA_FISCAL = :nota ORDER BY I.N_ITEM");
    // DVENC is year-month-day text, so sorting it as text gives the due dates in calendar order.
    Q_RelatorioFatura->setSql(
        "SELECT F.*, TO_DATE(F.DVENC, 'YYYY-MM-DD') DATA_VENCIMENTO FROM KORVA_NFE.VW_FATURA2 F "
        "WHERE F.ID_NOTA_FISCAL = :nota ORDER BY F.DVENC, F.NDUP");
    finishCreate();
}

TF_NFe::~TF_NFe() {
    // Another instance may be the registered one, and then its pointer has to stay.
    if (F_NFe == this) F_NFe = nullptr;
    // The report and its pipelines read the queries: they go first. registerDataSet only lists the
    // queries, so the window deletes its own.
    relatorio_.reset();
    ppRelatorio_.reset();
    ppItens_.reset();
    ppFatura_.reset();
    for (db::Query* q : {Q_NF, Q_NFItem, Q_NF_Referenciadas, Q_infCpl, Q_TotalNFP, Q_NPR, Q_Titulo, Q_Relatorio,
                         Q_RelatorioItens, Q_RelatorioFatura})
        delete q;
}

// Runs at the start of each gerarNFe, so a changed parameter takes effect on the next run without
// reopening the window. tipoEmissor_ selects the route, ambiente_ equal to 2 allows the caller's
// own numbering, and imprimeConferencia_ equal to 1 allows the report.
void TF_NFe::carregaParametros() {
    db::Query q;
    q.setSql(nfe::Q_Parametros);
    q.paramByName("EMPRESA").setValue(EmpresaAtual());
    q.open();
    pasta_ = q.fieldByName("PASTA_DESTINO_NFE").asString();
    ambiente_ = int(q.fieldByName("IDENTIFICACAO_AMBIENTE_NFE").asInteger());
    // Trimmed because the host pattern at the end of gerarNFe refuses blanks.
    ip_ = q.fieldByName("IP_NFE").asString().trimmed();
    porta_ = q.fieldByName("PORTA_NFE").asString().trimmed();
    tipoEmissor_ = int(q.fieldByName("TIPO_EMISSOR").asInteger());
    imprimeConferencia_ = int(q.fieldByName("IMPRIME_DANFE_CONFERENCIA").asInteger());
}

// Handles the first count keys of nronf. A value of nfini above -1 replaces the note numbers, but
// just for type "F" with ambiente_ 2. funcaoEmissor 1 asks for the progress window and, if the
// parameters allow it, the report. Database and file errors leave as exceptions; a note with an
// unknown tax situation is skipped and listed instead.
void TF_NFe::gerarNFe(TNronf& nronf, int count, const QString& tpnf, double nfini, int funcaoEmissor) {
    // A negative count becomes 0 and one beyond the array is cut to its size, so the loop over
    // nronf stays within bounds.
    count = std::clamp(count, 0, int(nronf.size()));
    GaugeProgressao->setMaximum(count);
    GaugeProgressao->setPosition(0);
    lblBuscandoNFs->setCaption(count < 2 ? "Buscando dados da Nota Fiscal"
                                         : "Buscando dados das Notas Fiscais");
    lblBuscandoNFs->hide();
    lblMontandoNFe->hide();
    lblGravandoNFe->hide();
    // Stays empty after a run that writes no file, instead of keeping the name from the previous
    // one.
    arquivo_.clear();

    carregaParametros();

    // List 1 receives every requested key. The number, series and recipient are looked up here,
    // apart from the header query, so that a note which later gets no text can still be described
    // to the user.
    LimpaClausulaIn(1);
    encontradas_.clear();
    db::Query nome;
    nome.setSql(nfe::sqlNomeNota(tpnf));
    for (int i = 0; i < count; ++i) {
        InsereClausulaIn(1, double(nronf[i]));
        nome.close();
        nome.paramByName("NOTA").setValue(nronf[i]);
        nome.open();
        // A key with no row here stays in list 1 but not in encontradas_, so listaNaoGeradas
        // cannot mention it.
        if (nome.isEmpty()) continue;
        // Number "1234" is kept as "000001234" and series "1" as "001". Longer values are not cut
        // by the padding, but the recipient is cut at 40 characters.
        encontradas_.append(
            {nronf[i], nome.fieldByName("NUMERO_NOTA").asString().rightJustified(9, '0'),
             nome.fieldByName("SERIE").asString().rightJustified(3, '0'),
             (nome.fieldByName("CODIGO").asString() + " - " + nome.fieldByName("NOME").asString()).left(40)});
    }

    Q_NF->close();
    Q_NF->setSql(nfe::sqlCabecalho(tpnf));
    Q_NFItem->close();
    Q_NFItem->setSql(nfe::sqlItens(tpnf));
    Q_NF_Referenciadas->close();
    Q_NF_Referenciadas->setSql(nfe::sqlReferenciadas(tpnf));

    lblBuscandoNFs->show();
    negrito(lblBuscandoNFs, true);
    deixaPintar();
    abre(*Q_NF, " - Erro ao selecionar os dados da(s) nota(s): \n");

    QList<int> processadas;
    if (!Q_NF->isEmpty()) {
        // The window appears once there is at least one note to work on, so an empty selection
        // does not make it flash.
        if (funcaoEmissor == 1) {
            if (F_NFe) F_NFe->show();
            negrito(lblBuscandoNFs, false);
            lblMontandoNFe->show();
            negrito(lblMontandoNFe, true);
            deixaPintar();
        }
        // Starting values chosen so that the first note replaces both. Notes 120, 118 and 125 end
        // with 118 and 125, which go into the file name.
        menorNumero_ = 999999999;
        maiorNumero_ = 0;
        QString textoArquivo, sufixo;
        LimpaClausulaIn(2);
        for (Q_NF->first(); !Q_NF->eof(); Q_NF->next()) {
            // Must come before every "continue" of the loop: the report reads list 2, and it has
            // to include the notes of emitter type 1 and those that end without a text. A null
            // identifier goes in as 0.
            InsereClausulaIn(2, Q_NF->fieldByName("ID_NOTA_FISCAL").isNull()
                                    ? 0.0
                                    : Q_NF->fieldByName("ID_NOTA_FISCAL").asFloat());
            // For emitter type 1 the loop does nothing beyond filling list 2: no text, no database
            // record and no progress step.
            if (tipoEmissor_ == 1) continue;
            const int chave = int(Q_NF->fieldByName("SEQUENCIAL_NOTA").asInteger());
            GaugeProgressao->stepIt();

            // The additional information that follows the note's own remark.
            QString complemento;
            if (QStringList{"F", "A", "DE", "FE", "DS"}.contains(tpnf)) {
                Q_infCpl->close();
                Q_infCpl->paramByName("NOTA").setValue(chave);
                Q_infCpl->paramByName("EMPRESA").setValue(Q_NF->fieldByName("CODIGO_EMPRESA").value());
                Q_infCpl->paramByName("TIPO").setValue(tpnf);
                abre(*Q_infCpl, " - Erro ao selecionar as informações adicionais da nota: \n");
                // Each remark gets a trailing blank, so consecutive ones do not run together.
                for (Q_infCpl->first(); !Q_infCpl->eof(); Q_infCpl->next())
                    complemento += Q_infCpl->fieldByName("OBSERVACAO").asString() + " ";
            }
            // Type "FE" adds two more pieces after the general remarks: the first row of the
            // totals query and then every NPR row behind a single heading.
            if (tpnf == "FE") {
                Q_TotalNFP->close();
                Q_TotalNFP->paramByName("NOTA").setValue(chave);
                Q_TotalNFP->paramByName("PROPRIEDADE")
                    .setValue(Q_NF->fieldByName("ID_PROPRIEDADE_RURAL").value());
                Q_TotalNFP->paramByName("ORDEM").setValue(Q_NF->fieldByName("ID_ORDEM_COMPRA_GADO").value());
                abre(*Q_TotalNFP, " - Erro ao selecionar as informações adicionais da nota: \n");
                if (!Q_TotalNFP->isEmpty()) complemento += Q_TotalNFP->fieldByName("OBSERVACAO").asString();
                Q_NPR->close();
                Q_NPR->paramByName("ACERTO").setValue(Q_NF->fieldByName("ID_ACERTO").value());
                abre(*Q_NPR, " - Erro ao selecionar as informações adicionais da nota: \n");
                if (!Q_NPR->isEmpty()) {
                    complemento += " Desdobramento da(s) NPR(s).:";
                    for (Q_NPR->first(); !Q_NPR->eof(); Q_NPR->next())
                        complemento += Q_NPR->fieldByName("OBSERVACAO").asString();
                }
            }
            complemento = complemento.left(kTamanhoComplemento);

            qint64 numero = Q_NF->fieldByName("nNF").asInteger();
            // With nfini at 500, three notes get 500, 501 and 502. The counter moves before the
            // text is built, so a note that is then skipped still uses up its number: if the
            // second one fails, the file holds 500 and 502.
            if (tpnf == "F" && nfini > -1 && ambiente_ == 2) numero = qint64(nfini++);

            if (tipoEmissor_ != 2) continue;
            QString texto;
            // Just the missing field list is forgiven, and it costs that one note. A failed query
            // arrives as another exception type and ends the whole run.
            try {
                // Accents are removed before the text is stored, so the database copy and the file
                // hold the same characters.
                texto = RemoveAcentos(montaTextoNota(tpnf, numero, complemento));
            } catch (const SituacaoSemCampos&) {
                continue;  // no text for this note: it shows in the result list
            }
            // Reached only by a note with a finished text. This list gives the count in the file
            // header and tells listaNaoGeradas which notes to leave out, and the number range
            // follows the same rule.
            processadas.append(chave);
            menorNumero_ = std::min(menorNumero_, numero);
            maiorNumero_ = std::max(maiorNumero_, numero);
            // Replaced on every pass, so the file name carries the romaneio of the last note that
            // got a text.
            if (tpnf == "F")
                sufixo = "(Romaneio_" + Q_NF->fieldByName("SEQUENCIAL_ROMANEIO").asString() + ")";

            // Outgoing and incoming notes are kept in separate tables with different key columns.
            // Both names come from these fixed pairs, which is why they can be put straight into
            // the SQL while key and text go as parameters.
            const bool saida = nfe::tipoSaida(tpnf);
            const QString tabela =
                saida ? "KORVA_MAT.ARQUIVO_TEXTO_NFE" : "KORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA";
            const QString coluna = saida ? "SEQUENCIAL_NOTA_SAIDA" : "SEQUENCIAL_NOTA_ENTRADA";
            try {
                db::Query grava;
                grava.setSql(
                    QString("UPDATE %1 SET NFE = :NFE, DATA_CRIACAO = SYSDATE, USUARIO_CRIACAO = USER "
                            "WHERE %2 = :NOTA")
                        .arg(tabela, coluna));
                // The stored text has a header of its own with a count of 1, so it is complete by
                // itself. The joined text gets no header per note: escreveArquivo writes a single
                // one, "NOTA FISCAL|3|" for three notes.
                grava.paramByName("NFE").setValue("NOTA FISCAL|1|" + kFimLinha + texto);
                grava.paramByName("NOTA").setValue(chave);
                grava.execSQL();
                // No row updated means the note has no stored text yet, so one is inserted.
                // Generating a note again therefore replaces its earlier text instead of adding a
                // second row.
                if (grava.rowsAffected() == 0) {
                    grava.setSql(QString("INSERT INTO %1 (%2, NFE, DATA_CRIACAO, USUARIO_CRIACAO) "
                                         "VALUES (:NOTA, :NFE, SYSDATE, USER)")
                                     .arg(tabela, coluna));
                    grava.paramByName("NFE").setValue("NOTA FISCAL|1|" + kFimLinha + texto);
                    grava.paramByName("NOTA").setValue(chave);
                    grava.execSQL();
                }
            } catch (const std::exception& e) {
                // Leaving here ends the run before escreveArquivo, so no file appears for the
                // batch when one note cannot be stored.
                falha(" - Erro ao registro de log: \n", e);
            }
            textoArquivo += texto;
        }
        negrito(lblMontandoNFe, false);
        lblGravandoNFe->show();
        negrito(lblGravandoNFe, true);
        deixaPintar();
        // If every note was skipped there is nothing to write, and no file is created.
        if (tipoEmissor_ == 2 && !processadas.isEmpty()) {
            escreveArquivo(textoArquivo, int(processadas.size()), sufixo);
            negrito(lblGravandoNFe, false);
        }
    }

    // Outside the block above on purpose: when the header query returns nothing, processadas is
    // empty and every note found by name is listed.
    if (tipoEmissor_ == 2) listaNaoGeradas(processadas);
    if (F_NFe) F_NFe->hide();

    if (funcaoEmissor == 1 && imprimeConferencia_ == 1) {
        visualizaRelatorio();
        // Q_Relatorio was opened by the report's own beforePrint, so this test has a meaning only
        // after visualizaRelatorio. The order of the conditions keeps the question from being
        // asked when the report had no notes.
        if (tipoEmissor_ == 1 && !Q_Relatorio->isEmpty() &&
            ui::ask("NF-e(s) gerada(s) com sucesso!\nDeseja transmití-la(s)?", ui::Buttons::YesNo) ==
                ui::mrYes) {
            // Only a plain host name or address and a port number make the address that is opened.
            static const QRegularExpression host("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$");
            // toInt clears the flag for empty or non-numeric text. "8080" passes, while "0",
            // "70000" and "80a" lead to the warning.
            bool portaOk = false;
            const int porta = porta_.toInt(&portaOk);
            if (host.match(ip_).hasMatch() && portaOk && porta > 0 && porta < 65536)
                AbreEndereco("http://" + ip_ + ":" + QString::number(porta) + "/korva-nfe/");
            else
                ui::showMessage("Endereço do emissor de NF-e inválido: " + ip_ + ":" + porta_,
                                ui::MessageKind::Warning);
        }
    }
    // Comes last because the report selects its notes from this list.
    LimpaClausulaIn(2);
}

// Needs menorNumero_ and maiorNumero_ from the loop in gerarNFe, and at least one processed note,
// or the starting values would end up in the name. Failures are thrown to the caller, and success
// is announced here.
void TF_NFe::escreveArquivo(const QString& texto, int quantidade, const QString& sufixo) {
    // Characters that Windows does not accept in file names. A slash in the user name or suffix
    // would also be taken as a folder separator.
    static const QRegularExpression proibidos(R"([\\/:*?"<>|])");
    QString usuario = UsuarioBanco();
    usuario.remove(proibidos);
    QString fim = sufixo;
    fim.remove(proibidos);
    // Gives, for instance, "NFe_118-125_USER_01022024093000(Romaneio_77).txt". The three texts go
    // in through one arg call, so a "%4" inside the user name is not taken for a place marker.
    arquivo_ = QString("NFe_%1-%2_%3_%4%5.txt")
                   .arg(menorNumero_)
                   .arg(maiorNumero_)
                   .arg(usuario, DataHoraServidor().toString("ddMMyyyyHHmmss"), fim);
    // The folder must exist already, because opening a file does not create it. A file with the
    // same name is overwritten.
    QFile f(QDir(pasta_).filePath(arquivo_));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(f.errorString().toStdString());
    const QByteArray bytes =
        textoArquivoNFe("NOTA FISCAL|" + QString::number(quantidade) + "|" + kFimLinha + texto);
    // The size is compared in bytes after encoding, not in characters. The flush forces buffered
    // data out now, so a full disk or lost network folder shows up here and not unnoticed at
    // close.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        // Read before close(), which can reset the error text.
        const QString erro = f.errorString();
        f.close();
        throw std::runtime_error((" - Erro ao salvar o arquivo: " + arquivo_ + "\nVerifique se o caminho " +
                                  pasta_ + " está acessível.\n" + erro)
                                     .toStdString());
    }
    f.close();
    ui::showMessage("Arquivo " + arquivo_ + " gerado com sucesso!\nSalvo em: " + pasta_,
                    ui::MessageKind::Information);
}

// Compares the requested keys with the SEQUENCIAL_NOTA values that were processed, so both must be
// the same key.
void TF_NFe::listaNaoGeradas(const QList<int>& processadas) {
    auto lista = std::make_unique<TMnota>();
    int linhas = 0;
    for (const Encontrada& e : encontradas_) {
        // TMnota has a fixed capacity; notes beyond it are left out of the window.
        if (processadas.contains(e.chave) || linhas >= int(lista->size())) continue;
        (*lista)[linhas++] = {QString::number(e.chave), "Nota: " + e.numero, "Série: " + e.serie,
                              "Destinatário: " + e.destinatario};
    }
    // With every found note processed, no window opens.
    if (linhas == 0) return;
    TF_NFe_Msg msg(QApplication::activeWindow());
    msg.preencher_grid(*lista, qint16(linhas));
    msg.showModal();
}

// --- The note text ----------------------------------------------------------------------------------------

QString TF_NFe::montaTextoNota(const QString& tpnf, qint64 numero, const QString& complementoNota) {
    // Works on the current row of Q_NF and does not move it, since gerarNFe is looping over that
    // query. The detail queries are reopened for this note's key. A thrown SituacaoSemCampos
    // discards everything built so far, so a note never comes out half written.
    db::Query& n = *Q_NF;
    auto v = [](db::Query& q, const QString& campo) { return q.fieldByName(campo).asString(); };
    // Writes the record tag, then each field followed by a pipe, then the line end: C02 with one
    // field gives "C02|value|". An empty value still leaves its pipe, because position is what
    // identifies a field; the order of the names in these lists is therefore part of the format.
    auto linha = [&](db::Query& q, const QString& registro, const QStringList& campos) {
        QString s = registro + "|";
        for (const QString& c : campos) s += v(q, c) + "|";
        return s + kFimLinha;
    };
    const QVariant chave = n.fieldByName("SEQUENCIAL_NOTA").value();
    QString complemento = complementoNota;
    QString t;
    t += linha(n, "A", {"versao", "id"});
    // Built by hand because the number comes from the argument: gerarNFe may have replaced the nNF
    // of the query.
    t += "B|" + v(n, "cUF") + "|" + v(n, "cNF") + "|" + v(n, "natOp") + "|" + v(n, "indPag") + "|" +
         v(n, "mod") + "|" + v(n, "serie") + "|" + QString::number(numero) + "|";
    for (const char* c : {"dEmi", "dSaiEnt", "tpNF", "cMunFG", "tpImp", "tpEmis", "cDV", "tpAmb", "finNFe",
                          "procEmi", "verProc"})
        t += v(n, c) + "|";
    t += kFimLinha;

    if (tpnf == "A" || tpnf == "DE" || tpnf == "DS") {
        db::Query& r = *Q_NF_Referenciadas;
        r.close();
        r.paramByName("SEQUENCIAL_NOTA").setValue(chave);
        abre(r, " - Erro ao selecionar os dados da(s) nota(s) referenciada(s): \n");
        if (!r.isEmpty()) {
            r.first();
            // The opening words depend on the note type and, except for "DS", on the tipo of the
            // first referenced row. A tipo with no match leaves them empty.
            QString observacao;
            if (tpnf == "DS")
                observacao = "Entrada devolução referente a:";
            else if (tpnf == "A")
                observacao = v(r, "tipo") == "D"   ? "Saída devolução referente a:"
                             : v(r, "tipo") == "C" ? "Nota Complementar referente a:"
                                                   : QString();
            else if (v(r, "tipo") == "C")
                observacao = "Nota Complementar referente a:";
            for (; !r.eof(); r.next()) {
                // A reference with its refNFe filled is written as that single value; without it,
                // the older note is identified by state, month, CNPJ, model, series and number.
                if (v(r, "refNFe").trimmed().isEmpty())
                    t += linha(r, "B14", {"cUF", "AAMM", "CNPJ", "mod", "serie", "nNF"});
                else
                    t += linha(r, "B13", {"refNFe"});
                // For "DE" the rows add no text of their own, so the remark is at most the opening
                // words.
                if (tpnf == "A" || tpnf == "DS") observacao += v(r, "observacao");
            }
            // The existing information goes first, so the cut falls on the reference remark. The
            // outer trim removes the joining blank when either side is empty.
            complemento =
                (complemento.trimmed() + " " + observacao.trimmed()).trimmed().left(kTamanhoComplemento);
        }
    }

    t += linha(n, "C", {"xNome", "xFant", "IE", "IEst", "IM", "CNAE"});
    t += linha(n, "C02", {"CNPJ"});
    t += linha(n, "C05",
               {"xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais", "fone"});
    t += linha(n, "E", {"xNomedest", "IEdest", "ISUF"});
    // The query chooses the record: "02" in TAG_E02_03 gives E02. The value comes from CNPJdest in
    // either case.
    t += linha(n, "E" + v(n, "TAG_E02_03"), {"CNPJdest"});
    t += linha(n, "E05",
               {"xLgrdest", "nrodest", "xCpldest", "xBairrodest", "cMundest", "xMundest", "UFdest", "CEPdest",
                "cPaisdest", "xPaisdest", "fonedest"});
    // The delivery record is left out entirely, not written empty, when the note has no delivery
    // place.
    if (tpnf == "F" && !v(n, "SEQUENCIAL_LOCAL_ENTREGA").trimmed().isEmpty())
        t += linha(
            n, "G",
            {"CNPJentr", "xLgrentr", "nroentr", "xCplentr", "xBairroentr", "cMunentr", "xMunentr", "UFentr"});

    db::Query& i = *Q_NFItem;
    i.close();
    i.paramByName("SEQUENCIAL_NOTA").setValue(chave);
    abre(i, " - Erro ao selecionar os dados do(s) item(ns) da nota: \n");
    for (i.first(); !i.eof(); i.next()) {
        t += linha(i, "H", {"nItem", "infAdProd"});
        t += linha(i, "I",
                   {"cProd", "cEAN", "xProd", "NCM", "EX_TIPI", "genero", "CFOP", "uCom", "qCom", "vUnCom",
                    "vProd", "cEANtrib", "uTrib", "qTrib", "vUnTrib", "vFrete", "vSeg", "vDesc"});
        // M and N carry no values; they open the groups that the tax records below belong to.
        t += "M|" + kFimLinha + "N|" + kFimLinha;
        const QString cst = v(i, "CST");
        // Codes 40, 41 and 50 are compared as numbers, so "040" matches too. The other codes need
        // the exact two-character text. Text that is no number becomes 0, which matches none of
        // the three.
        const int cstNumero = cst.toInt();
        // Each tax situation has its own fields in its own order. A new code needs a list here;
        // until then its note throws and ends up in the window of notes not generated.
        QStringList icms;
        if (cst == "00")
            icms = {"CST", "modBC", "vBC", "pICMS", "vICMS"};
        else if (cst == "10")
            icms = {"CST",    "modBC",    "vBC",   "pICMS",   "vICMS",  "modBCST",
                    "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"};
        else if (cst == "20" || cst == "51")
            icms = {"CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"};
        else if (cst == "30")
            icms = {"CST", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"};
        else if (cstNumero == 40 || cstNumero == 41 || cstNumero == 50)
            icms = {"CST"};
        else if (cst == "60")
            icms = {"CST", "vBCST", "vICMSST"};
        else if (cst == "70" || cst == "90")
            icms = {"CST",     "modBC",  "pRedBC",   "vBC",   "pICMS",   "vICMS",
                    "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"};
        else
            throw SituacaoSemCampos("ICMS " + cst.toStdString());
        // TAG_N completes the record name, and the origin always stands before the fields chosen
        // above.
        t += linha(i, "N" + v(i, "TAG_N"), QStringList{"orig"} + icms);

        if (v(i, "CRIA_TAG_O") == "SIM") {
            // Codes 0, 49, 50 and 99 carry a value plus an O10 record with base and rate; the
            // others carry just the code. An empty code converts to 0 and so falls in the first
            // group.
            const int ipi = v(i, "CST_IPI").toInt();
            const bool tributado = ipi == 0 || ipi == 49 || ipi == 50 || ipi == 99;
            t += linha(i, "O", {"clEnq", "CNPJProd", "cSelo", "qSelo", "cEnq"});
            t += linha(i, "O" + v(i, "TAG_O07_O08"),
                       tributado ? QStringList{"CST_IPI", "vIPI"} : QStringList{"CST_IPI"});
            if (tributado) t += linha(i, "O10", {"vBCIPI", "pIPI"});
        }

        // PIS and COFINS share one rule over their own columns.
        auto contribuicao = [&](const QString& grupo, const QString& tag, const QString& cstCampo,
                                const QStringList& aliquota, const QStringList& quantidade,
                                const QString& valor, const QStringList& base99) {
            // Codes 1 and 2 write base, rate and value; 3 writes quantity, unit rate and value; 99
            // writes the value alone; 4 and 6 to 9 write nothing but the code. Any other code, 5
            // included, rejects the note.
            const int c = v(i, cstCampo).toInt();
            QStringList campos{cstCampo};
            if (c == 1 || c == 2)
                campos += aliquota + QStringList{valor};
            else if (c == 3)
                campos += quantidade + QStringList{valor};
            else if (c == 99)
                campos += QStringList{valor};
            else if (!(c == 4 || (c >= 6 && c <= 9)))
                throw SituacaoSemCampos((grupo + " " + v(i, cstCampo)).toStdString());
            QString s = grupo + "|" + kFimLinha + linha(i, grupo + v(i, tag), campos);
            // For code 99 the base and rate go in a record of their own, Q07 or S07, after the one
            // with the value.
            if (c == 99) s += linha(i, grupo + "07", base99);
            return s;
        };
        t += contribuicao("Q", "TAG_Q", "CST_PIS", {"vBC_PIS", "pPIS"}, {"qBCProd", "vAliqProd"}, "vPIS",
                          {"vBC_PIS", "pPIS"});
        // R and R02 repeat the PIS value, base and rate of the item; code 7 is the one case
        // without them.
        if (v(i, "CST_PIS").toInt() != 7) {
            t += linha(i, "R", {"vPIS"});
            t += linha(i, "R02", {"vBC_PIS", "pPIS"});
        }
        t += contribuicao("S", "TAG_S", "CST_CONFINS", {"vBC_COFINS", "pCOFINS"},
                          {"qBCProd_COFINS", "vAliqProd_COFINS"}, "vCOFINS", {"vBC_COFINS", "pCOFINS"});
    }

    t += "W|" + kFimLinha;
    // The totals are read from the note's header row, not added up from the items written above.
    t += linha(n, "W02",
               {"vBC_ICMS", "vICMS", "vBCST_ICMS", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI",
                "vPIS", "vCOFINS", "vOutro", "vNF"});
    t += linha(n, "X", {"modFrete"});
    // "ISENTO" is replaced by a single blank, so the field is neither that word nor empty.
    const QString ie = v(n, "IE_TRANS") == "ISENTO" ? QStringLiteral(" ") : v(n, "IE_TRANS");
    t += "X03|" + v(n, "xNome_TRANS") + "|" + ie + "|" + v(n, "xEnder_TRANS") + "|" + v(n, "UF_TRANS") + "|" +
         v(n, "xMun_TRANS") + "|" + kFimLinha;
    // No literal tag is written for this record: whatever CPF_CNPJ_TRANS holds starts the line.
    t += v(n, "CPF_CNPJ_TRANS") + "|" + kFimLinha;
    t += linha(n, "X18", {"placa", "UF_placa", "RNTC"});
    t += linha(n, "X26", {"qVol", "esp", "marca", "nVol", "pesoL", "pesoB"});
    if (tpnf == "F") t += linha(n, "X33", {"nLacre"});

    if (tpnf == "F" || tpnf == "A") {
        db::Query& y = *Q_Titulo;
        y.close();
        y.paramByName("SEQUENCIAL_NOTA").setValue(chave);
        // The titles query receives the number written in record B, which may differ from the
        // header's nNF.
        y.paramByName("NFAT").setValue(QString::number(numero));
        abre(y, " - Erro ao selecionar as informações do(s) título(s): \n");
        t += "Y|" + kFimLinha;
        if (y.isEmpty()) {
            // The tag and five pipes have the same shape as the filled record with its four fields
            // empty.
            t += "Y02|||||" + kFimLinha;
        } else {
            y.first();
            t += linha(y, "Y02", {"NFAT", "VORIG", "VDESC", "VLIQ"});
            // The cursor is still on the first row, which already supplied Y02, so the first title
            // gets its own Y07 as well.
            for (; !y.eof(); y.next()) t += linha(y, "Y07", {"NDUP", "DVENC", "VDUP"});
        }
    }
    QString infCpl = v(n, "infCpl");
    // In the Z record the producer remark comes first, then the note's own text, then the
    // additional information.
    if (tpnf == "F") infCpl = produzidaPor(v(n, "CNPJ"), v(n, "xNome"), v(n, "NUMERO_SIF")) + infCpl;
    t += "Z|" + v(n, "infAdFisco") + "|" + infCpl + complemento + "|" + kFimLinha;
    return t;
}

// --- Conference report
// ---------------------------------------------------------------------------------------

namespace {

// The records hold amounts as the electronic invoice writes them ("1800.00"); the report shows them as the
// plant reads numbers ("1.800,00"). A value that is no number is shown as it stands.
void formataNumero(report::Element& e, db::Query* q, const QString& formato) {
    // The callback runs at print time, long after this function has returned, so the query and
    // format are captured by value. The query itself must outlive the report.
    e.onGetText = [q, formato](report::Element& el, QString& texto) {
        const QVariant v = q->fieldByName(el.field).value();
        // Null or blank values leave the text untouched, so an absent amount does not print as
        // zero.
        if (v.isNull() || v.toString().trimmed().isEmpty()) return;
        bool ok = false;
        const double numero = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
        if (ok) texto = db::formatFloat(formato, numero);
    };
}

// Dates worked out by the report's queries are shown as dates, whatever the engine returns for them.
void formataData(report::Element& e, db::Query* q) {
    e.onGetText = [q](report::Element& el, QString& texto) {
        const db::Field& f = q->fieldByName(el.field);
        // A null date prints as nothing, and the time of day is dropped.
        texto = f.isNull() ? QString() : f.asDateTime().date().toString("dd/MM/yyyy");
    };
}

}  // namespace

report::BandReport& TF_NFe::Relatorio() {
    // The layout is built once and kept. Its callbacks reopen the queries on every print, so the
    // same report object shows the notes of the latest run.
    if (relatorio_) return *relatorio_;
    relatorio_ = std::make_unique<report::BandReport>("Relatorio");
    report::BandReport& r = *relatorio_;
    r.page.margins = {6.35, 6.35, 6.35, 6.35};
    ppRelatorio_ = std::make_unique<report::QueryPipeline>(Q_Relatorio, "ppRelatorio");
    ppItens_ = std::make_unique<report::QueryPipeline>(Q_RelatorioItens, "ppRelatorioItens");
    ppFatura_ = std::make_unique<report::QueryPipeline>(Q_RelatorioFatura, "ppRelatorioFatura");
    // The report holds a plain pointer; the pipeline stays owned by the window and must live
    // longer than the report.
    r.pipeline = ppRelatorio_.get();
    // Reopened for each print because the contents of list 2 change from one run to the next.
    r.beforePrint = [this](report::BandReport&) {
        Q_Relatorio->close();
        Q_Relatorio->open();
    };

    report::Band& ph = r.pageHeader();
    ph.height = 30;
    ph.addDBText("NOME_EMITENTE", 30, 0, 110, 5, "FANTASIA_EMITENTE");
    ph.addDBText("ENDERECO_REMETENTE", 30, 6, 110, 4, "ENDERECO_REMETENTE");
    ph.addDBText("ENDERECO_MUNICIPIO", 30, 11, 110, 4, "ENDERECO_MUNICIPIO");
    ph.addDBText("FONE_EMITENTE", 30, 16, 110, 4, "FONE_EMITENTE");
    ph.addLabel("lblNo", 150, 0, 10, 5, "No.");
    ph.addDBText("NUMERO_DOCUMENTO", 160, 0, 30, 5, "NUMERO_DOCUMENTO");
    ph.addLabel("lblSerie", 150, 6, 12, 5, "Série:");
    ph.addDBText("SERIE", 162, 6, 20, 5, "SERIE");
    ph.addLabel("lblSaida", 150, 12, 20, 4, "Saída: 1");
    ph.addLabel("lblEntrada", 150, 16, 20, 4, "Entrada: 2");
    ph.addDBText("TIPO_NOTA", 172, 14, 6, 4, "TIPO_NOTA");
    // The picture is not loaded here; visualizaRelatorio finds this element by name and fills it
    // on the first preview.
    report::Element& logo = ph.addImage("imgLogo", 0, 0, 28, 20);
    logo.visible = true;

    // Starts a new page whenever ID_NOTA_FISCAL changes, which depends on the query being ordered
    // by that field.
    report::Group& g = r.addGroup("GrupoNota", "ID_NOTA_FISCAL");
    g.newPage = true;
    report::Band& gh = g.header;
    gh.height = 120;
    // The Fatura sub-report sits inside this header, so the titles of the current note have to be
    // loaded before the band prints.
    gh.beforePrint = [this](report::Band&) {
        Q_RelatorioFatura->close();
        Q_RelatorioFatura->paramByName("nota").setValue(Q_Relatorio->fieldByName("ID_NOTA_FISCAL").value());
        Q_RelatorioFatura->open();
    };
    // Running top of the current row; the helpers below capture it by reference, so raising it
    // moves the boxes added afterwards. At y = 5 the caption starts at 5 and the value at 8,
    // ending at 12, and adding 8 puts the next row at 13.
    double y = 0;
    // Each box: its caption in small type over its value, both inside the box's width.
    report::FontSpec legenda, valor;
    legenda.sizePt = 6;
    valor.sizePt = 8;
    auto campo = [&](const QString& rotulo, const QString& field, double x, double w) -> report::Element& {
        gh.addLabel("lbl" + field, x, y, w, 3, rotulo).font = legenda;
        report::Element& dado = gh.addDBText(field, x, y + 3, w, 4, field);
        dado.font = valor;
        return dado;
    };
    // An amount box: right aligned and formatted when printed. Volumes pass ",0" for no decimals
    // and weights ",0.000" for three.
    auto valorEm = [&](const QString& rotulo, const QString& field, double x, double w, const char* formato = ",0.00") {
        report::Element& dado = campo(rotulo, field, x, w);
        dado.align = report::Align::Right;
        formataNumero(dado, Q_Relatorio, formato);
    };
    gh.addLabel("lblDestinatario", 0, y, 100, 4, "Destinatário/Remetente");
    y += 5;
    campo("NOME/RAZÃO SOCIAL", "NOME_DEST", 0, 110);
    campo("CNPJ/CPF", "CNPJ_CPF_DESTINATARIO", 112, 45);
    formataData(campo("DATA DA EMISSÃO", "DATA_EMISSAO_NOTA", 160, 37), Q_Relatorio);
    y += 8;
    campo("ENDEREÇO", "ENDERECO_DESTINATARIO", 0, 90);
    campo("BAIRRO/ DISTRITO", "BAIRRO_DEST", 92, 45);
    formataData(campo("DATA DE SAÍDA/ENTRADA", "DATA_SAIDA_ENTRADA_NOTA", 140, 57), Q_Relatorio);
    y += 8;
    campo("CEP", "CEP_DEST", 0, 25);
    campo("MUNICÍPIO", "MUNICIPIO_DEST", 27, 50);
    campo("FONE/FAX", "FONE_DEST", 79, 30);
    campo("HORA DE SAÍDA", "HORA_SAIDA", 111, 25);
    campo("INSCRIÇÃO ESTADUAL", "IE_DEST", 138, 35);
    campo("UF", "UF_DEST", 175, 10);
    y += 8;
    gh.addDBText("DESCRICAO_FATURAMENTO", 0, y, 60, 4, "DESCRICAO_FATURAMENTO");
    y += 5;
    gh.addLabel("lblCalculo", 0, y, 100, 4, "Cálculo do Imposto");
    y += 5;
    valorEm("BASE DE CÁLCULO ICMS", "BASE_ICMS", 0, 38);
    valorEm("VALOR DO ICMS", "VALOR_ICMS", 40, 38);
    valorEm("BASE DE CÁLCULO DE ICMS SUBSTITUIÇÃO", "BASE_ICMS_ST", 80, 58);
    valorEm("VALOR DO ICMS SUBSTITUIÇÃO", "VALOR_ICMS_ST", 140, 57);
    y += 8;
    valorEm("VALOR TOTAL DOS PRODUTOS", "VALOR_PRODUTOS", 0, 38);
    valorEm("VALOR DO FRETE", "VALOR_FRETE", 40, 25);
    valorEm("VALOR DO SEGURO", "VALOR_SEGURO", 67, 25);
    valorEm("DESCONTO", "VALOR_DESCONTO", 94, 20);
    valorEm("OUTRAS DESPESAS ACESSÓRIAS", "VALOR_OUTRAS", 116, 30);
    valorEm("VALOR IPI", "VALOR_IPI", 148, 20);
    valorEm("VALOR TOTAL DA NOTA", "VALOR_TOTAL", 170, 27);
    y += 8;
    gh.addLabel("lblTransportador", 0, y, 100, 4, "Transportador / Volumes Transportados");
    y += 5;
    campo("RAZÃO SOCIAL", "NOME_TRANSPORTADORA", 0, 70);
    gh.addLabel("lblFretePorConta", 72, y, 30, 3, "FRETE POR CONTA").font = legenda;
    gh.addLabel("lblFrete1", 72, y + 3, 20, 3, "1-Emitente").font = legenda;
    gh.addLabel("lblFrete2", 72, y + 6, 20, 3, "2-Destinatário").font = legenda;
    gh.addDBText("MODALIDADE_FRETES", 95, y + 3, 5, 4, "MODALIDADE_FRETES");
    campo("CÓDIGO ANTT", "CODIGO_ANTT", 104, 25);
    campo("PLACA DO VEÍCULO", "PLACA", 131, 25);
    campo("UF", "UF_PLACA", 158, 8);
    campo("CNPJ / CPF", "CPF_CNPJ_TRANSPORTADORA", 168, 29);
    // The freight legend ends at y + 9 (offset 6, height 3), so this row needs 9 where the
    // ordinary ones take 8.
    y += 9;
    campo("ENDEREÇO", "ENDERECO_TRANSPORTADORA", 0, 90);
    campo("INSCRIÇÃO ESTADUAL", "IE_TRANSPORTADORA", 92, 40);
    y += 8;
    valorEm("QUANTIDADE", "QUANTIDADE_VOLUMES", 0, 25, ",0");
    campo("ESPÉCIE", "ESPECIE_VOLUMES", 27, 30);
    campo("MARCA", "MARCA_VOLUMES", 59, 30);
    campo("NUMERAÇÃO", "NUMERACAO_VOLUMES", 91, 30);
    valorEm("PESO BRUTO", "PESO_BRUTO", 123, 35, ",0.000");
    valorEm("PESO LÍQUIDO", "PESO_LIQUIDO", 160, 37, ",0.000");
    y += 9;
    report::BandReport& fatura = gh.addSubReport("Fatura");
    fatura.pipeline = ppFatura_.get();
    fatura.title().height = 5;
    fatura.title().addLabel("lblFatura", 0, 0, 30, 4, "Fatura");
    fatura.title().addLabel("lblDataVencimento", 32, 0, 40, 4, "Data Vencimento");
    fatura.title().addLabel("lblValor", 74, 0, 30, 4, "Valor");
    fatura.detail().height = 4;
    fatura.detail().addDBText("NDUP", 0, 0, 30, 4, "NDUP");
    formataData(fatura.detail().addDBText("DATA_VENCIMENTO", 32, 0, 40, 4, "DATA_VENCIMENTO"), Q_RelatorioFatura);
    formataNumero(fatura.detail().addDBText("VDUP", 74, 0, 30, 4, "VDUP"), Q_RelatorioFatura, ",0.00");
    campo("INSCRIÇÃO ESTADUAL DO SUBST. TRIBUTÁRIO", "IEST", 0, 80);

    report::Band& d = r.detail();
    d.height = 10;
    // Loads the items of the note about to print, since the Itens sub-report in this band reads
    // them through ppItens_.
    d.beforePrint = [this](report::Band&) {
        Q_RelatorioItens->close();
        Q_RelatorioItens->paramByName("nota").setValue(Q_Relatorio->fieldByName("ID_NOTA_FISCAL").value());
        Q_RelatorioItens->open();
    };
    report::BandReport& itens = d.addSubReport("Itens");
    itens.pipeline = ppItens_.get();
    report::Band& it = itens.title();
    it.height = 9;
    it.addLabel("lblDadosProduto", 0, 0, 80, 4, "Dados do Produto/Serviço");
    it.addLabel("lblServico", 150, 0, 30, 4, "Serviço");
    // One entry describes both the caption in the title band and the value in the detail band, so
    // they share position and width and stay aligned. A null format prints the field without the
    // number callback.
    const struct {
        const char* rotulo;
        const char* campo;
        double x, w;
        const char* formato;  // amounts: shown in the plant's number format
    } colunas[] = {{"Cód. Prod.", "CPROD", 0, 16, nullptr},
                   {"Descrição do Produto/Serviço", "XPROD", 16, 50, nullptr},
                   {"NCM/SH", "NCM", 66, 14, nullptr},
                   {"CST", "CST", 80, 7, nullptr},
                   {"CFOP", "CFOP", 87, 8, nullptr},
                   {"Unid.", "UCOM", 95, 8, nullptr},
                   {"Qtd.", "QCOM", 103, 14, ",0.000"},
                   {"Vlr. Unit.", "VALOR_UNITARIO_NUMERICO", 117, 14, nullptr},
                   {"Vlr. Total", "VPROD", 131, 14, ",0.00"},
                   {"BC. ICMS", "VBC", 145, 13, ",0.00"},
                   {"Vlr. ICMS", "VICMS", 158, 11, ",0.00"},
                   {"Vlr. IPI", "VIPI", 169, 9, ",0.00"},
                   {"Alíq.", "PICMS", 178, 9, ",0.00"},
                   {"Alíq.", "PIPI", 187, 9, ",0.00"}};
    // Both rate columns are captioned "Alíq.", so these labels above them tell which tax each
    // belongs to.
    it.addLabel("lblIcms", 178, 0, 9, 4, "ICMS");
    it.addLabel("lblIpi", 187, 0, 9, 4, "IPI");
    for (const auto& c : colunas) {
        it.addLabel(QString("lbl_") + c.campo, c.x, 4.5, c.w, 4, QString::fromUtf8(c.rotulo)).font = legenda;
        // The unit price is already a number in the query, so it takes a display format directly
        // instead of the callback, and is then right aligned like the other amounts.
        report::Element& dado = itens.detail().addDBText(
            c.campo, c.x, 0, c.w, 4, c.campo, QString(c.campo) == "VALOR_UNITARIO_NUMERICO" ? "#,####0.0000" : QString());
        dado.font = valor;
        if (c.formato) formataNumero(dado, Q_RelatorioItens, c.formato);
        if (c.formato || QString(c.campo) == "VALOR_UNITARIO_NUMERICO") dado.align = report::Align::Right;
    }
    itens.detail().height = 4;

    report::Band& gf = g.footer;
    gf.height = 30;
    gf.addLabel("lblDadosAdicionais", 0, 0, 60, 4, "Dados Adicionais");
    gf.addLabel("lblInfComplementares", 0, 5, 100, 4, "INFORMAÇÕES COMPLEMENTARES");
    // This memo may grow past its 20 units for long texts; the one beside it keeps its height.
    gf.addDBMemo("INFORMACOES_COMPLEMENTARES", 0, 9, 120, 20, "INFORMACOES_COMPLEMENTARES").stretch = true;
    gf.addLabel("lblReservadoFisco", 125, 5, 70, 4, "RESERVADO AO FISCO");
    gf.addDBMemo("INFORMACOES_ADICIONAIS_FISCO", 125, 9, 72, 20, "INFORMACOES_ADICIONAIS_FISCO");
    return r;
}

void TF_NFe::visualizaRelatorio() {
    report::BandReport& r = Relatorio();
    report::Element& logo = r.element("imgLogo");
    if (logo.visible && property("logoCarregado").isNull()) {
        // Marked before the attempt, so a logo that is missing or fails to load is not tried again
        // on each preview of this window.
        setProperty("logoCarregado", 1);
        try {
            if (auto imagem = LogotipoEmpresa()) logo.image = *imagem;
        } catch (...) {
            // The report goes without the logo.
        }
    }
    TF_Preview preview(this);
    preview.Execute(r);
}
