#pragma once

// The addresses the program opens, kept here and nowhere else. The values are placeholders on
// reserved example domains until the project has its own.
namespace nf::links {

// The community web site, opened by the about window's site link.
inline constexpr const wchar_t* kWebSite = L"https://nightfold.example.org";
// The author's mail address; the about window's mail link opens "mailto:" and this.
inline constexpr const wchar_t* kAuthorMail = L"author@nightfold.example.org";
// Donations from the main window: the payment site's host and our button's identifier there.
inline constexpr const wchar_t* kDonationHost = L"www.paypal.com";
inline constexpr const wchar_t* kDonationButtonId = L"NIGHTFOLD-EXAMPLE-BUTTON";

}  // namespace nf::links
