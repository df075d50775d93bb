// The About box's texts and buttons.
#include "workbench/help/about.h"

#include "workbench/platform/message_kinds.h"

#ifndef ELLIPTON_VERSION_MAJOR
#error "the build must define ELLIPTON_VERSION_MAJOR, _MINOR and _PATCH"
#endif

namespace ellipton {

ProgramVersion CurrentVersion() {
    return {ELLIPTON_VERSION_MAJOR, ELLIPTON_VERSION_MINOR, ELLIPTON_VERSION_PATCH};
}

std::string ReleaseText(const ProgramVersion& version) {
    return std::string(ProductTitle) + " release " + std::to_string(version.major) + "." +
           std::to_string(version.minor) + "." + std::to_string(version.revision);
}

std::string ReleaseText() {
    return ReleaseText(CurrentVersion());
}

std::vector<std::string> CreditLines() {
    // The project publishes no postal or e-mail address of its own; the lines that
    // would carry them point to the manual shipped beside the program instead.
    return {
        std::string(ProductTitle) + ", far-UV circular dichroism workbench",
        "Home page: the user manual, manual/index.html in the program folder",
        "Author: the Ellipton contributors",
        "Rights: (c) the Ellipton contributors; the reference data keep the terms of "
        "their sources (manual, Reference data)",
        "Institution: the Ellipton project; addresses and contact: manual, About Ellipton",
        "Acknowledgements:",
        "1) Variable selection: P. Manavalan & W.C. Johnson, Anal. Biochem. 167 (1987) 76-85; "
        "self-consistent method: N. Sreerama & R.W. Woody, Anal. Biochem. 209 (1993) 32-44",
        "2) Basis spectra after Greenfield & Fasman 1969, Chen, Yang & Chau 1974, "
        "Chang, Wu & Yang 1978, Bolotina et al. 1980, Yang, Wu & Martinez 1986; "
        "K2D: Andrade et al. 1993; CONTIN: Provencher & Glöckner 1981",
        "3) Reference data: the SP175 set, J.G. Lees, A.J. Miles, F. Wien & B.A. Wallace, "
        "Bioinformatics 22 (2006) 1955-1962, from the Protein Circular Dichroism Data Bank "
        "(PCDDB)",
    };
}

std::string CreditsText() {
    std::string text;
    for (const std::string& line : CreditLines()) {
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    return text;
}

void AboutBoxModel::load() {
    titleLabel = ProductTitle;
    releaseCaption = ReleaseText();
}

void AboutBoxModel::acknowledge() {
    host_.unloadAbout();
    host_.showMainWindow();
}

void AboutBoxModel::showCredits() {
    ui_.message(CreditsText(), MsgIcon::Information, MsgButtons::Ok);
}

}  // namespace ellipton
